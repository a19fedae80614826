#pragma once

// Builds the print manager's shipped catalogue (vrm_print.db) and one sample
// template per lottery from the readable source data/catalogue.json: every
// section of a lottery's slip is expanded into its components, tags and
// positions on the slip.

#include <string>
#include <vector>

#include "platform/result.h"
#include "print/core/template_file.h"

namespace catalogue_build {

struct Block {
    int id = 0;
    std::string description;
    int imageIndex = 0;
};

struct Item {
    int id = 0;
    std::string tag;
    std::string description;
    long double height = 0;
    long double width = 0;
    int block = 0;
    long double top = 0;  // position on the sample template's slip
    long double left = 0;
};

struct Lottery {
    int id = 0;
    std::string description;
    std::string fileName;       // sample template's name without extension
    std::string info;           // JSON text of the bet rules
    std::string initialGroups;  // JSON text of the block-id groups
    print::TTemplateArquivo sample;
    std::vector<Item> items;  // in slip order
};

struct Catalogue {
    std::vector<Block> blocks;
    std::vector<Lottery> lotteries;
};

// Expands the source text; fails with a message on a malformed source or a
// slip whose marks do not fit.
platform::Result<Catalogue> expandSource(const std::string& sourceText);

// Writes the SQLite catalogue (a new file replaces the old one).
platform::Status writeDatabase(const Catalogue& catalogue, const std::string& path);

// Writes <folder>/<fileName>.tivrm for every lottery.
platform::Status writeSampleTemplates(const Catalogue& catalogue, const std::string& folder);

}  // namespace catalogue_build
