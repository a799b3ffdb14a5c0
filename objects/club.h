// The putter: it stands on a horizontal circle round the ball at the club
// angle, leans back with the stroke power, and gives the stroke's direction.
#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"

struct GLUquadric;

// The shaft's texture, read from the working folder.
constexpr const char* clubTextureFile = "club.bmp";

// What the club's drawing depends on, as the numbers GL is given: where it
// stands, its turn for the aim and its lean for the power. A frame's picture
// keeps one.
struct ClubPose {
    float head[3];
    float turn;  // degrees about the vertical
    float lean;  // degrees back about the line 6 units above the head
};

// The club's state that a start puts back; its GL objects stay. ClubState{}
// is the start: head and pivot at the origin.
struct ClubState {
    Point head = Point(0.0f, 0.0f, 0.0f);   // the model's origin, on the circle round pivot
    Point pivot = Point(0.0f, 0.0f, 0.0f);  // the ball's position
};

class Club : public ClubState {
  public:
    Club() = default;  // at its start; nothing made until built
    ~Club();
    Club(const Club&) = delete;
    Club& operator=(const Club&) = delete;

    // Reads "club.bmp" into the texture, sets GL_REPLACE for the rest of the
    // run and compiles the model. Needs a GL context.
    void buildDisplayList();
    // place(head, pivot, angle), then drawPlaced(angle, power).
    void draw(Point head, Point pivot, double angle, double power);
    // The logic half of draw: stores head and pivot, then placeAround(angle).
    void place(const Point& head, const Point& pivot, double angle);
    // The GL half of draw: the model at the placed head, turned by angle and
    // leaning back 0.3 degrees per power point about a line 6 units up.
    void drawPlaced(double angle, double power) const;
    // The same from a pose kept earlier.
    void draw(const ClubPose& pose) const;
    ClubPose posed(double angle, double power) const;  // at the placed head

    // Moves head onto the circle round pivot through its present distance, at
    // angle degrees (0 on the +x side, 90 on the -z side); head.y stays.
    void placeAround(double angle);
    double headDistance() const;     // horizontal, in double
    Vector strokeDirection() const;  // horizontal unit vector head -> pivot; zero stays zero
    // Back to ClubState{}. What was built for GL is kept.
    void reset();

    unsigned displayList = 0;            // shaft and head; 0 until built
    unsigned texture = 0;                // from "club.bmp", on the shaft; 0 until built
    GLUquadric* shaftQuadric = nullptr;  // made when built
};

extern Club club;
