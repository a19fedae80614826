// Build step: data/catalogue.json -> vrm_print.db and the sample templates.

#include <cstdio>

#include "catalogue_build.h"
#include "platform/small_file.h"

constexpr std::size_t kLargestSource = 16 << 20;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <catalogue.json> <vrm_print.db> <templates folder>\n",
                     argv[0]);
        return 2;
    }
    platform::Result<std::string> source = platform::readSmallFile(argv[1], kLargestSource);
    if (!source) {
        std::fprintf(stderr, "%s\n", source.error().message.c_str());
        return 1;
    }
    platform::Result<catalogue_build::Catalogue> catalogue =
        catalogue_build::expandSource(source.value());
    platform::Status written = catalogue
                                   ? catalogue_build::writeDatabase(catalogue.value(), argv[2])
                                   : platform::Status(catalogue.error());
    if (written) written = catalogue_build::writeSampleTemplates(catalogue.value(), argv[3]);
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", argv[1], written.error().message.c_str());
        return 1;
    }
    return 0;
}
