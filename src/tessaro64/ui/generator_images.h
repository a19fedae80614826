#pragma once

#include <QIcon>

namespace tessaro64 {

// The window's button images, by the names its design gives them (the
// design's list also holds "save" and "desfazer", which no button shows).
enum class GeneratorImage { Gerar, Stop, Restore, Export };

// The image drawn at `size` pixels square.
QIcon generatorIcon(GeneratorImage image, int size);

}  // namespace tessaro64
