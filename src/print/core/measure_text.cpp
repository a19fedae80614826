#include "print/core/measure_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/text_trim.h"

namespace print {
namespace {

// A measure typed in a field may have blanks and tabs around it.
constexpr std::string_view kBlanks = " \t";

// The exponent written the way the Windows display formats write it:
// "1E20", "1E-5".
std::string windowsExponent(const std::string& text) {
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') sign = "-";
        exponent.erase(0, 1);
    }
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "E" + sign + exponent;
}

std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// The general format of the Windows display formats: `precision`
// significant digits, no trailing zeros, fixed-point from 0.00001 up to
// 10^precision and the exponent form beyond. The C general form turns to
// the exponent one a decade earlier, below 0.0001, so values rounding into
// [0.00001, 0.0001) are written fixed here.
template <typename Number>
std::string generalForm(Number value, int precision) {
    char buffer[128];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    const std::string text(buffer, result.ptr);
    if (!text.ends_with("e-05")) return windowsExponent(text);
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                           precision + 4);
    return withoutTrailingZeros(std::string(buffer, result.ptr));
}

// Rounds a plain decimal text ("-2.675000") to `decimals` places, halves
// away from zero.
std::string roundDecimalText(const std::string& text, std::size_t decimals) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    auto point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    digits.append(decimals + 1, '0');
    const bool roundUp = digits[point + decimals + 1] >= '5';
    digits.erase(point + decimals + 1);
    digits.erase(point, 1);
    for (std::size_t at = digits.size(); roundUp && at-- > 0;) {
        if (digits[at] != '9') {
            ++digits[at];
            break;
        }
        digits[at] = '0';
        if (at == 0) digits.insert(digits.begin(), '1');
    }
    digits.insert(digits.size() - decimals, ".");
    return (negative ? "-" : "") + digits;
}

std::string withSeparator(std::string text, std::string_view separator) {
    const auto point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

template <typename Number>
std::string jsonNumber(Number value) {
    std::string text = generalForm(value, 17);
    if (text.find_first_of(".E") == std::string::npos && std::isfinite(value)) text += ".0";
    return text;
}

}  // namespace

std::string FormatarMedidaGeral(long double valor, std::string_view separador) {
    return withSeparator(generalForm(valor, 15), separador);
}

std::string FormatarMedidaCatalogo(long double valor, std::string_view separador) {
    // As the Windows display formats: the value is first
    // taken to 18 significant digits, then rounded in decimal, so 2.675 gives
    // 2.68 although its binary value lies just below.
    std::string text = generalForm(valor, 18);
    if (text.find('E') != std::string::npos) {
        char buffer[128];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 2);
        text.assign(buffer, result.ptr);
    } else {
        text = roundDecimalText(text, 2);
    }
    text = withoutTrailingZeros(text);
    if (text == "-0") text = "0";
    return withSeparator(text, separador);
}

long double LerMedida(std::string_view texto, std::string_view separador) {
    std::string text(platform::trimmed(texto, kBlanks));
    if (text.empty() || separador.empty()) return 0;
    if (separador != "." && text.find('.') != std::string::npos) return 0;
    const auto separatorAt = text.find(separador);
    if (separatorAt != std::string::npos) text.replace(separatorAt, separador.size(), ".");
    const std::size_t start = text[0] == '+' ? 1 : 0;
    if (start == 1 && text.size() > 1 && text[1] == '-') return 0;
    long double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data() + start, end, value, std::chars_format::general);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return 0;
    return value;
}

int LerIdTexto(std::string_view texto) {
    const std::string_view text = platform::trimmed(texto, kBlanks);
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size()) return -1;
    return value;
}

std::string FormatarNumeroJson(long double valor) {
    return jsonNumber(valor);
}

std::string FormatarNumeroJson(double valor) {
    return jsonNumber(valor);
}

}  // namespace print
