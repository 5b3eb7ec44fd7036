#pragma once

#include <QPixmap>

#include <vector>

namespace zvit::app {

// The busy window's animation: a compass rose in a ring whose four-pointed
// star, one point red, turns clockwise by 360 / count degrees from frame to
// frame, so that the frames make one full turn; frame 0 has the red point
// straight up. Square frames of the given side on a transparent background.
std::vector<QPixmap> DrawCompassFrames(int count, int side);

}  // namespace zvit::app
