#include "course/course.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "geometry/polygon.h"
#include "geometry/quadrics.h"
#include "geometry/wall_table.h"

namespace {

struct Corner {
    float x, y, z;
};

// Four corners in drawing order; the normal follows from (c1 - c0) x (c3 - c0).
struct Quad {
    Corner c0, c1, c2, c3;
};

struct Colour {
    float r, g, b;
};

constexpr Colour darkGreen{0, 0.5f, 0};
constexpr Colour brightGreen{0, 1, 0};
constexpr Colour houseGrey{0.3f, 0.3f, 0.3f};
constexpr Colour doorRed{0.5f, 0, 0};
constexpr Colour obstacleBlue{0, 0, 0.5f};

// clang-format off
// Walls 0 to 20, by index. The upper green is x -8..4, z -30..4 at height 0 with
// walls 0.7 high; the lower green x 20..50, z -10..4 at height -4, walls 0.8 high.
constexpr Quad courseWalls[] = {
    // The house front band at z = 0, from x = 4 to -8 between the doors.
    {{    4,    0,    0}, {    2,    0,    0}, {    2, 0.7f,    0}, {    4, 0.7f,    0}},  //  0
    {{    1,    0,    0}, {-1.5f,    0,    0}, {-1.5f, 0.7f,    0}, {    1, 0.7f,    0}},  //  1
    {{-2.5f,    0,    0}, {   -5,    0,    0}, {   -5, 0.7f,    0}, {-2.5f, 0.7f,    0}},  //  2
    {{   -6,    0,    0}, {   -8,    0,    0}, {   -8, 0.7f,    0}, {   -6, 0.7f,    0}},  //  3
    // Upper green: floor (facing down), then its side and end walls.
    {{   -8,    0,  -30}, {    4,    0,  -30}, {    4,    0,    4}, {   -8,    0,    4}},  //  4
    {{    4,    0,  -30}, {    4,    0,    4}, {    4, 0.7f,    4}, {    4, 0.7f,  -30}},  //  5
    {{    4,    0,    4}, {   -8,    0,    4}, {   -8, 0.7f,    4}, {    4, 0.7f,    4}},  //  6
    {{   -8,    0,    4}, {   -8,    0,  -30}, {   -8, 0.7f,  -30}, {   -8, 0.7f,    4}},  //  7
    {{   -8,    0,  -30}, {    4,    0,  -30}, {    4, 0.7f,  -30}, {   -8, 0.7f,  -30}},  //  8
    // Lower green: side and end walls, then the floor (facing up).
    {{   50,-3.2f,    4}, {   50,-3.2f,  -10}, {   50,   -4,  -10}, {   50,   -4,    4}},  //  9
    {{   20,-3.2f,    4}, {   50,-3.2f,    4}, {   50,   -4,    4}, {   20,   -4,    4}},  // 10
    {{   20,   -4,  -10}, {   20,-3.2f,  -10}, {   20,-3.2f,    4}, {   20,   -4,    4}},  // 11
    {{   20,   -4,  -10}, {   50,   -4,  -10}, {   50,-3.2f,  -10}, {   20,-3.2f,  -10}},  // 12
    {{   20,   -4,    4}, {   50,   -4,    4}, {   50,   -4,  -10}, {   20,   -4,  -10}},  // 13
    // The three doors in the band, 1 wide.
    {{    2,    0,    0}, {    1,    0,    0}, {    1, 0.7f,    0}, {    2, 0.7f,    0}},  // 14
    {{-1.5f,    0,    0}, {-2.5f,    0,    0}, {-2.5f, 0.7f,    0}, {-1.5f, 0.7f,    0}},  // 15
    {{   -5,    0,    0}, {   -6,    0,    0}, {   -6, 0.7f,    0}, {   -5, 0.7f,    0}},  // 16
    // The cup walls: a square turned 45 degrees, 0.4 round (48, -8.5).
    {{   48,   -4,-8.1f}, {   48,   -3,-8.1f}, {48.4f,   -3,-8.5f}, {48.4f,   -4,-8.5f}},  // 17
    {{48.4f,   -4,-8.5f}, {48.4f,   -3,-8.5f}, {   48,   -3,-8.9f}, {   48,   -4,-8.9f}},  // 18
    {{   48,   -4,-8.9f}, {   48,   -3,-8.9f}, {47.6f,   -3,-8.5f}, {47.6f,   -4,-8.5f}},  // 19
    {{47.6f,   -4,-8.5f}, {47.6f,   -3,-8.5f}, {   48,   -3,-8.1f}, {   48,   -4,-8.1f}},  // 20
};

// Walls 21 to 26, by index: the obstacles, at the heights of their green. 21 and 23
// flank the start, 22 and 24 funnel towards the house; on the lower green 25 marks
// off a strip along the end wall and 26 runs slanted towards the cup.
constexpr Quad obstacleWalls[] = {
    {{    3,    0,  -25}, {    3, 0.7f,  -25}, { 0.5f, 0.7f,  -28}, { 0.5f,    0,  -28}},  // 21
    {{-4.3f,    0,   -4}, {-4.3f, 0.7f,   -4}, {   -6, 0.7f,   -8}, {   -6,    0,   -8}},  // 22
    {{-2.5f,    0,  -25}, {-2.5f, 0.7f,  -25}, {   -5, 0.7f,  -28}, {   -5,    0,  -28}},  // 23
    {{ 0.5f,    0,   -4}, { 0.5f, 0.7f,   -4}, {    3, 0.7f,   -8}, {    3,    0,   -8}},  // 24
    {{   20,   -4,    1}, {   20,-3.2f,    1}, {   45,-3.2f,    1}, {   45,   -4,    1}},  // 25
    {{   50,   -4,-0.5f}, {   50,-3.2f,-0.5f}, {   35,-3.2f,   -5}, {   35,   -4,   -5}},  // 26
};

// The house above the band: sides at x = -8 and x = 4, the roof at height 6, the
// front at z = 0 and the back at z = 4. Drawn, never collided with.
constexpr Quad houseBody[] = {
    {{   -8, 0.7f,    0}, {   -8, 0.7f,    4}, {   -8,    6,    4}, {   -8,    6,    0}},
    {{    4, 0.7f,    0}, {    4,    6,    0}, {    4,    6,    4}, {    4, 0.7f,    4}},
    {{    4,    6,    0}, {   -8,    6,    0}, {   -8,    6,    4}, {    4,    6,    4}},
    {{    4, 0.7f,    0}, {   -8, 0.7f,    0}, {   -8,    6,    0}, {    4,    6,    0}},
    {{    4, 0.7f,    4}, {   -8, 0.7f,    4}, {   -8,    6,    4}, {    4,    6,    4}},
};
// clang-format on

constexpr std::size_t courseWallCount = std::size(courseWalls);
constexpr std::size_t obstacleWallCount = std::size(obstacleWalls);

Point ToPoint(const Corner& c) {
    return Point(c.x, c.y, c.z);
}

Polygon ToPolygon(const Quad& q) {
    return Polygon(ToPoint(q.c0), ToPoint(q.c1), ToPoint(q.c2), ToPoint(q.c3));
}

// The builder's own copies: drawn into the list, then copied into the table.
template <std::size_t n>
void MakeWalls(const Quad (&rows)[n], Polygon (&walls)[n]) {
    for (std::size_t i = 0; i < n; ++i) walls[i] = ToPolygon(rows[i]);
}

void DrawWalls(const Polygon* walls, Colour colour, std::initializer_list<int> indices) {
    glColor3f(colour.r, colour.g, colour.b);
    for (int i : indices) walls[i].draw();
}

// The cup's centre on the disk, 0.02 above the lower floor; the disk's
// radius, the pole's length and the flag's reach from the pole.
constexpr Corner cupCentre{48, -3.98f, -8.5f};
constexpr double cupRadius = 0.4;  // the double GLU is given
constexpr float poleLength = 6;
constexpr float flagReach = 2.5f;

// Black cup disk just above the lower floor, the white pole standing on it and
// the red flag at its top, all from the disk's centre.
void DrawCupAndFlag() {
    GLUquadric* pole = gluNewQuadric();

    glPushMatrix();
    glColor3f(0, 0, 0);
    glTranslatef(cupCentre.x, cupCentre.y, cupCentre.z);
    glRotatef(90, 1, 0, 0);
    // One ring: the disk is flat and black, so more rings only add triangles
    // (100 rings were most of the list's) without changing how it looks.
    EmitDisk(cupRadius, 100);  // gluDisk's, vertex for vertex

    glColor3f(1, 1, 1);
    glRotatef(-90, 1, 0, 0);
    glTranslatef(0, poleLength, 0);
    glRotatef(90, 1, 0, 0);
    if (pole != nullptr) gluCylinder(pole, 0.1f, 0.1f, poleLength, 32, 32);

    glRotatef(-90, 1, 0, 0);
    glRotatef(30, 0, 1, 0);
    glTranslatef(0, -4, 0);
    glColor3f(1, 0, 0);
    glBegin(GL_TRIANGLES);
    // The normal the pole's last vertex left, which the flag has always been
    // lit with, given with its own vertices: one vertex program for the whole
    // list (see geometry/quadrics.h).
    glNormal3f(0, 1, 0);
    glVertex3f(0, 4, 0);
    glVertex3f(flagReach, 3.5f, 0);
    glVertex3f(0, 3, 0);
    glEnd();
    glPopMatrix();

    // The list keeps what it generated.
    if (pole != nullptr) gluDeleteQuadric(pole);
}

}  // namespace

void buildCourse(void (*cut)()) {
    Polygon walls[courseWallCount];
    MakeWalls(courseWalls, walls);

    DrawWalls(walls, darkGreen, {4, 13});          // floors
    DrawWalls(walls, brightGreen, {5, 7, 9, 11});  // side walls, along z
    DrawWalls(walls, darkGreen, {6, 8, 10, 12});   // end walls, along x
    DrawWalls(walls, houseGrey, {0, 1, 2, 3});     // the band, then the house above it
    for (const Quad& piece : houseBody) ToPolygon(piece).draw();
    DrawWalls(walls, doorRed, {rightDoorWall, middleDoorWall, leftDoorWall});
    if (cut) cut();
    DrawCupAndFlag();
    if (cut) cut();
    // The cup walls are felt, not seen: no drawing for them.

    for (const Polygon& wall : walls) addWall(wall);
}

void buildObstacles() {
    Polygon walls[obstacleWallCount];
    MakeWalls(obstacleWalls, walls);

    DrawWalls(walls, obstacleBlue, {0, 1, 2, 3, 4, 5});  // walls 21 to 26

    for (const Polygon& wall : walls) addWall(wall);
}

// The box from the disk's rim to the pole's top and the flag's tip, which
// points towards +x and -z, and the sphere through its corners.
void FlagGroupBound(float centre[3], float& radius) {
    const double low[3] = {cupCentre.x - cupRadius, cupCentre.y, cupCentre.z - flagReach};
    const double high[3] = {cupCentre.x + flagReach, cupCentre.y + poleLength,
                            cupCentre.z + cupRadius};
    double squared = 0;
    for (int k = 0; k < 3; ++k) {
        centre[k] = static_cast<float>((low[k] + high[k]) / 2);
        squared += (high[k] - low[k]) * (high[k] - low[k]) / 4.0;
    }
    radius = static_cast<float>(std::sqrt(squared)) + 0.01f;  // rounding, on the outside
}
