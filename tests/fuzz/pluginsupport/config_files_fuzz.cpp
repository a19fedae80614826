// Feeds arbitrary bytes to the readers of config.ini and of the plug-in
// settings file. Besides crashes it catches a game that loses its results
// table, and a settings file whose write, read back and written again,
// changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pluginsupport/sdk/config_ini.h"
#include "pluginsupport/sdk/info_jogo.h"
#include "pluginsupport/sdk/plugin_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const platform::IniFile config = platform::IniFile::parse(bytes);
    for (int game = 0; game <= 8; ++game) {
        const plgsdk::TInfoJogo info = plgsdk::TInfoJogo::carregar(game, game % 3, config);
        if (info.tabelaJogo != plgsdk::tabelaJogo(game, game % 3)) std::abort();
    }

    const std::string written = plgsdk::serializeSettings(plgsdk::parseSettings(bytes));
    if (plgsdk::serializeSettings(plgsdk::parseSettings(written)) != written) std::abort();
    return 0;
}
