// The stopwatch hand's geometry, shared by the game chrono and the reflection-time dialog.
#include "game/aiguille.h"

#include <cmath>

namespace {

constexpr double Pi = 3.1416;
constexpr double CentreX = 960;
constexpr double CentreY = 1340;
constexpr double Rayon = 520;

// Four decimals, ties to even: the dial's pixels depend on it.
double Arrondi4(double x) { return std::nearbyint(x * 10000.0) / 10000.0; }

}  // namespace

void PlaceAiguille(rt::Control& aiguille, int secondes) {
    const double angle = Arrondi4(Pi / 180.0 * ((secondes - 15) * 6));
    aiguille.SetX2(static_cast<float>(CentreX + Rayon * std::cos(angle)));
    aiguille.SetY2(static_cast<float>(CentreY + Rayon * std::sin(angle)));
}
