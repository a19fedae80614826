#pragma once

// The slip preview's screen scale and its wheel scrolling, with no window:
// the preview draws at a fixed 96 dots per inch whatever the real screen.

namespace print {

inline constexpr int kResolucaoVisualizacao = 96;

// Screen pixels of `mm` at the preview's scale (halves to even).
int MilimetrosNaTela(double mm);

struct TamanhoVisualizacao {
    int largura = 0;
    int altura = 0;

    bool operator==(const TamanhoVisualizacao&) const = default;
};

// The paint box of a slip: the slip at screen scale plus one pixel of room
// on each side for its dotted edge.
TamanhoVisualizacao TamanhoDaPintura(double larguraVolante, double alturaVolante);

// Turns wheel turns into scrolling: a notch (120) scrolls 30 pixels, and the
// small steps of a touchpad add up instead of being lost.
class RolagemRoda {
public:
    // The change of the vertical scroll position for a wheel delta (a turn
    // away from the user is positive and scrolls up).
    int Rolar(int delta);

private:
    int FResto = 0;  // delta x 30 not yet turned into whole pixels
};

}  // namespace print
