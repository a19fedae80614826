/*
 * Parses a tool's command line against a tree of TCommand nodes and runs the matching one. Execute
 * wraps RunOn. RunOn either lists the sub-commands, shows help, hands the rest of the line to a
 * sub-command chosen by its first word (SetArguments, then that child's Execute), or gathers
 * "--name=value" arguments into TCommandParameters. Those are checked against the declared
 * definitions before the action runs. Each failure is recorded on the shared Console through
 * reportFailure, which decides the exit status. Help, usage lines and near-miss suggestions are
 * built from the sub-commands' names, widths and edit distances.
 */
#include "tools/core/command_line.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/ascii_case.h"
#include "platform/text_encoding.h"
#include "tools/core/texts.h"

namespace tools {
namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Pads by UTF-16 length, the same measure NameColumnWidth uses, so columns line up with non-ASCII
// names. For example, "ab" at width 5 becomes "ab" plus three spaces; text already that wide comes
// back unchanged.
std::string padRight(const std::string& text, std::size_t width) {
    const std::size_t length = platform::utf16Length(text);
    return length >= width ? text : text + std::string(width - length, ' ');
}

}  // namespace

// from_chars does not accept a leading '+', so it is stripped here. "+-5" is refused because
// from_chars would otherwise read it as -5. The whole text must be consumed, so "12a" and "" fail.
// Parsing into long long first lets "2147483648" fail the range check instead of wrapping. value
// is written only on success.
bool ParseInteger(const std::string& text, int& value) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return false;
    }
    long long parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    if (parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Uses the system locale, so in a locale with a decimal comma "1,5" is accepted. value is left
// untouched when parsing fails.
bool ParseFloat(const std::string& text, double& value) {
    bool ok = false;
    const double parsed = QLocale::system().toDouble(QString::fromStdString(text), &ok);
    if (ok) value = parsed;
    return ok;
}

// Two-row dynamic programming: previous holds row i-1 and current is filled from it and from its
// own left cell. An empty left string returns the length of right.
int LevenshteinDistance(const std::string& a, const std::string& b) {
    const std::u16string left = QString::fromStdString(a).toStdU16String();
    const std::u16string right = QString::fromStdString(b).toStdU16String();
    std::vector<int> previous(right.size() + 1), current(right.size() + 1);
    for (size_t j = 0; j <= right.size(); ++j) previous[j] = static_cast<int>(j);
    for (size_t i = 1; i <= left.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (size_t j = 1; j <= right.size(); ++j) {
            const int substitution = previous[j - 1] + (left[i - 1] == right[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // After the swap, previous holds the newest row, which is why the result is read from
        // previous.
        std::swap(previous, current);
    }
    return previous[right.size()];
}

std::vector<std::string> GetCommandLineArgs(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Index 0 is skipped because it is the program name.
    for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
    return arguments;
}

TParameterDefinition::TParameterDefinition(std::string name, std::string description, bool required,
                                           TParameterType type, std::string defaultValue)
    : FName(std::move(name)),
      FDescription(std::move(description)),
      FRequired(required),
      FParameterType(type),
      FDefaultValue(std::move(defaultValue)) {}

void TCommandParameters::SetParameter(const std::string& name, const std::string& value) {
    // A repeated name overwrites the earlier value, so the last "--name=" given wins.
    FParameters[name] = value;
}

std::string TCommandParameters::GetParameter(const std::string& name,
                                             const std::string& defaultValue) const {
    const auto found = FParameters.find(name);
    return found == FParameters.end() ? defaultValue : found->second;
}

bool TCommandParameters::HasParameter(const std::string& name) const {
    return FParameters.count(name) != 0;
}

bool TCommandParameters::GetBoolean(const std::string& name, bool defaultValue) const {
    if (!HasParameter(name)) return defaultValue;
    // Only "true" in any ASCII case gives true. Any other present value, such as "yes", gives
    // false rather than defaultValue.
    return platform::lowerAscii(FParameters.at(name)) == "true";
}

int TCommandParameters::GetInteger(const std::string& name, int defaultValue) const {
    int value = defaultValue;
    // An absent or unparseable value both give defaultValue.
    if (!HasParameter(name) || !ParseInteger(FParameters.at(name), value)) return defaultValue;
    return value;
}

double TCommandParameters::GetFloat(const std::string& name, double defaultValue) const {
    double value = defaultValue;
    if (!HasParameter(name) || !ParseFloat(FParameters.at(name), value)) return defaultValue;
    return value;
}

TCommand::TCommand(Console& console, std::string name, std::string shortDescription,
                   std::string longDescription, TCommandProc executeProc)
    : console_(console),
      FName(std::move(name)),
      FShortDescription(std::move(shortDescription)),
      FLongDescription(std::move(longDescription)),
      FExecute(std::move(executeProc)) {}

void TCommand::AddSubCommand(std::unique_ptr<TCommand> subCommand) {
    // The parent link is set before the child is stored, so GetCommandPath and GetRootCommand can
    // walk up from it. The tree owns its children.
    subCommand->SetParentCommand(this);
    FSubCommands.push_back(std::move(subCommand));
}

void TCommand::AddParameter(const std::string& name, const std::string& description, bool required,
                            TParameterType type, const std::string& defaultValue) {
    FParameters.emplace_back(name, description, required, type, defaultValue);
}

// ECommandLineError comes from ValidateParameters and gets the message, a blank line and this
// command's help. Any other exception prints only its message. Both mark the console failed. A
// sub-command's exceptions are caught in its own Execute.
void TCommand::Execute() {
    try {
        RunOn(FCurrentArgs);
    } catch (const ECommandLineError& error) {
        PrintLn(texts::kErrorPrefix + std::string(error.what()));
        PrintLn("");
        ShowHelp();
        console_.reportFailure();
    } catch (const std::exception& error) {
        PrintLn(texts::kUnexpectedErrorPrefix + std::string(error.what()));
        console_.reportFailure();
    }
}

void TCommand::RunOn(const std::vector<std::string>& arguments) {
    // A root with no arguments lists its commands instead of running its action.
    if (FIsRoot && arguments.empty()) {
        ListAvailableCommands();
        PrintLn("");
        PrintLn(GetUsageLine());
        return;
    }
    // Help is recognised only as the first argument; later "-h" is rejected as a single-dash
    // argument.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        ShowHelp();
        return;
    }
    // A first word that is not empty and does not start with "-" must name a sub-command exactly,
    // case included; otherwise it is reported as unknown.
    if (!arguments.empty() && !startsWith(arguments[0], "-") && !arguments[0].empty()) {
        for (const auto& subCommand : FSubCommands) {
            if (subCommand->Name() != arguments[0]) continue;
            subCommand->SetArguments({arguments.begin() + 1, arguments.end()});
            subCommand->Execute();
            return;
        }
        ReportUnknownCommand(arguments[0]);
        return;
    }

    // Each "--name=value" is stored. A bare "--name" becomes "true" only when it is last or
    // followed by another "--" argument. "--x 5" and "--x -5" are rejected with the format error.
    // A word that follows a "--name=value" is passed over without notice.
    TCommandParameters parameters;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (startsWith(argument, "--")) {
            const std::string text = argument.substr(2);
            const size_t equals = text.find('=');
            if (equals != std::string::npos) {
                parameters.SetParameter(text.substr(0, equals), text.substr(equals + 1));
            } else if (index + 1 < arguments.size() && !startsWith(arguments[index + 1], "--")) {
                ReportParameterError(formatText(texts::kFormatError, {argument}));
                return;
            } else {
                parameters.SetParameter(text, "true");
            }
        } else if (startsWith(argument, "-")) {
            ReportParameterError(formatText(texts::kSingleDashError, {argument}));
            return;
        }
    }

    // Throws on a missing or ill-typed parameter; Execute catches it.
    ValidateParameters(parameters);
    if (FExecute) {
        const TCommandOutcome outcome = FExecute(
            parameters,
            [this](const std::string& text, TConsoleColor color) { PrintLn(text, color); });
        // The colours the action printed in do not matter; only a failed outcome sets the exit
        // status.
        if (outcome == TCommandOutcome::failed) console_.reportFailure();
    } else if (!FSubCommands.empty()) {
        ListAvailableCommands();
        PrintLn("");
        PrintLn(GetUsageLine());
    } else {
        ShowHelp();
    }
}

// Unlike the exception path in Execute, no help text follows the message.
void TCommand::ReportParameterError(const std::string& message) {
    PrintLn(message);
    console_.reportFailure();
}

void TCommand::ReportUnknownCommand(const std::string& word) {
    PrintLn(formatText(texts::kUnknownCommand, {word, FName, GetRootCommand().Name()}));
    console_.reportFailure();
    // Up to three suggestions follow the failure report.
    const std::vector<std::string> similar = FindSimilarCommands(word, 3);
    if (similar.empty()) return;
    PrintLn("");
    PrintLn(texts::kSimilarCommands);
    for (const std::string& name : similar) PrintLn("\t" + name);
}

std::vector<std::string> TCommand::FindSimilarCommands(const std::string& word,
                                                       int maximumCount) const {
    std::vector<std::pair<std::string, int>> candidates;
    for (const auto& subCommand : FSubCommands)
        candidates.emplace_back(subCommand->Name(), LevenshteinDistance(word, subCommand->Name()));
    // stable_sort keeps declaration order among names with equal distance.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // Half the word's length, capped at 3. For example, "sta" (3) allows distance 1 and "statsu"
    // (6) allows 3. A one-letter word allows 0.
    const int threshold = std::min(static_cast<int>(platform::utf16Length(word) / 2), 3);
    std::vector<std::string> names;
    for (const auto& [name, distance] : candidates) {
        // The list is sorted, so the first candidate too far away ends the search.
        if (distance > threshold || static_cast<int>(names.size()) >= maximumCount) break;
        names.push_back(name);
    }
    return names;
}

// Undeclared parameters are not rejected.
void TCommand::ValidateParameters(const TCommandParameters& parameters) const {
    for (const TParameterDefinition& definition : FParameters) {
        if (definition.Required() && !parameters.HasParameter(definition.Name()))
            throw ERequiredParameterError(
                formatText(texts::kRequiredParameter, {definition.Name()}));
        // Defaults go through the same type check, so a default of the wrong type throws even when
        // the parameter is not given.
        const std::string value =
            parameters.GetParameter(definition.Name(), definition.DefaultValue());
        // An empty value, such as "--n=" or an absent parameter with an empty default, skips the
        // type check.
        if (value.empty()) continue;
        int integer = 0;
        double number = 0;
        switch (definition.ParameterType()) {
            case TParameterType::ptInteger:
                if (!ParseInteger(value, integer))
                    throw EInvalidParameterError(
                        formatText(texts::kExpectedInteger, {definition.Name()}));
                break;
            case TParameterType::ptBoolean:
                if (const std::string lower = platform::lowerAscii(value);
                    lower != "true" && lower != "false")
                    throw EInvalidParameterError(
                        formatText(texts::kExpectedBoolean, {definition.Name()}));
                break;
            case TParameterType::ptFloat:
                if (!ParseFloat(value, number))
                    throw EInvalidParameterError(
                        formatText(texts::kExpectedFloat, {definition.Name()}));
                break;
            case TParameterType::ptString:
                break;
        }
    }
}

std::size_t TCommand::NameColumnWidth() const {
    std::size_t width = 0;
    for (const auto& subCommand : FSubCommands)
        width = std::max(width, platform::utf16Length(subCommand->Name()));
    return width;
}

void TCommand::ListAvailableCommands() {
    PrintLn(FName + " - " + FShortDescription);
    if (!FVersion.empty()) PrintLn(texts::kVersionLine + FVersion);
    PrintLn("");
    PrintLn(texts::kAvailableCommands);
    const std::size_t width = NameColumnWidth();
    // The gap is never zero: width 5 gives 3 spaces (name column ends at 8) and width 8 gives 8.
    const std::string gap(8 - width % 8, ' ');
    for (const auto& subCommand : FSubCommands)
        PrintLn("  " + padRight(subCommand->Name(), width) + gap + subCommand->ShortDescription());
}

std::string TCommand::GetHelpText() const {
    const std::string lineBreak = texts::kLineBreak;
    std::string text = FName + " - " + FShortDescription + lineBreak + lineBreak;
    text += std::string(texts::kDescription) + " " + FLongDescription + lineBreak + lineBreak;
    if (!FParameters.empty()) {
        text += texts::kParameters + lineBreak;
        for (const TParameterDefinition& definition : FParameters) {
            text += "  --" + definition.Name() + ": " + definition.Description();
            if (definition.Required()) text += std::string(" ") + texts::kRequired;
            if (!definition.DefaultValue().empty())
                text += " " + formatText(texts::kDefault, {definition.DefaultValue()});
            text += lineBreak;
        }
        text += lineBreak;
    }
    if (!FSubCommands.empty()) {
        text += texts::kSubcommands + lineBreak;
        const std::size_t width = NameColumnWidth();
        const std::string gap(8 - width % 8, ' ');
        for (const auto& subCommand : FSubCommands)
            text += "  " + padRight(subCommand->Name(), width) + gap +
                    subCommand->ShortDescription() + lineBreak;
        text += lineBreak;
    }
    // The usage line always ends the help, with no line break after it.
    return text + GetUsageLine();
}

std::string TCommand::GetUsageLine() const {
    // The root shows its own name; any other command shows its full path from the root.
    return formatText(texts::kUsage, {FIsRoot ? GetRootCommand().Name() : GetCommandPath()});
}

std::string TCommand::GetCommandPath() const {
    // Recurses to the root; a child "fix" under root "tool" gives "tool fix".
    return FParentCommand == nullptr ? FName : FParentCommand->GetCommandPath() + " " + FName;
}

const TCommand& TCommand::GetRootCommand() const {
    const TCommand* command = this;
    while (command->FParentCommand != nullptr) command = command->FParentCommand;
    return *command;
}

void TCommand::ShowHelp() {
    PrintLn(GetHelpText());
}

void TCommand::PrintLn(const std::string& text, TConsoleColor color) {
    console_.writeLine(text, color);
}

}  // namespace tools
