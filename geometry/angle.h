// Angles: the game keeps them in degrees and turns them into radians with its
// own short pi, on which every placement round the ball depends.
#pragma once

constexpr double pi = 3.14159;

// degrees / 180 * pi, rounded in that order.
constexpr double Radians(double degrees) {
    return degrees / 180.0 * pi;
}
