// The motion step on the real course, and the two collision tests it makes
// of every wall in each sub-step.
#include <benchmark/benchmark.h>

#include <string>

#include "gameplay/motion.h"
#include "geometry/wall_table.h"
#include "objects/ball.h"
#include "platform/backend.h"
#include "shell/start.h"
#include "summary.h"

namespace {

// Counts the wall sounds, so a benchmark can tell it times the frame it means to.
class CountingBackend : public NullBackend {
  public:
    void play(const char*) override { ++sounds; }
    int sounds = 0;
};

struct Throw {
    Point from;
    Vector velocity;
};

// Mid-green, rolling towards the house at a firm putt's speed: no wall within
// this frame's 0.6 units of motion time.
const Throw freeThrow{Point(-2, 0.15f, -15), Vector(0.2f, 0, 0.9f)};
// Just short of the far end wall (z = -30), rolling onto it: one bounce.
const Throw bounceThrow{Point(-2, 0.15f, -29.6f), Vector(0.2f, 0, -0.9f)};

void SetUpCourse() {
    StartGame();
}

// Puts the ball back where the frame starts. Cheap next to the step (a few
// float copies), and timed with it.
void Place(const Throw& t) {
    ball.setPosition(t.from);
    ball.setVelocity(t.velocity);
    ballMoving = true;
}

void MotionStep(benchmark::State& state, const Throw& t, int bounces) {
    CountingBackend backend;
    InstallBackend(backend.interfaces());
    SetUpCourse();
    Place(t);
    MoveBall();
    if (backend.sounds != bounces) {
        state.SkipWithError(("expected " + std::to_string(bounces) + " bounces, heard " +
                             std::to_string(backend.sounds))
                                .c_str());
        InstallBackend({});
        return;
    }
    for (auto _ : state) {
        Place(t);
        MoveBall();
        benchmark::ClobberMemory();
    }
    // The step's share of the frame's 1/30 s: what it may cost is set by what
    // the frame leaves for the drawing, not by the step's best time.
    state.counters["budget"] = BudgetShare();
    state.counters["budget_max"] = 0.01;
    InstallBackend({});
}

void MotionFree(benchmark::State& state) {
    MotionStep(state, freeThrow, 0);
}
void MotionBounce(benchmark::State& state) {
    MotionStep(state, bounceThrow, 1);
}

benchmark::Counter PerWall() {
    const double walls = lastWallIndex + 1;
    return benchmark::Counter(
        walls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every wall, from where a free sub-step starts, as the motion step asks.
void CollisionIntersect(benchmark::State& state) {
    SetUpCourse();
    const Point start = freeThrow.from;
    const Vector direction = freeThrow.velocity.normalized();
    double distance = 0;
    Vector normal(0, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i <= lastWallIndex; ++i) {
            int hit = WallTable[i].intersect(direction, start, distance, normal, ballRadius);
            benchmark::DoNotOptimize(hit);
            benchmark::DoNotOptimize(distance);
        }
    }
    state.counters["per_wall"] = PerWall();
}

// Every wall, with the ball about to touch the middle of it (so the angle sum
// runs over all four edges, as for a hit that is taken).
void CollisionContact(benchmark::State& state) {
    SetUpCourse();
    const int walls = lastWallIndex + 1;
    std::vector<Vector> directions;
    std::vector<Point> centres;
    for (int i = 0; i < walls; ++i) {
        const Polygon& w = WallTable[i];
        Point middle(0, 0, 0);
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k) middle[k] += w.corners[c][k] / 4;
        Vector in = w.normal * -1.0;
        Point centre(middle);
        centre += in * -ballRadius;
        directions.push_back(in);
        centres.push_back(centre);
    }
    for (int i = 0; i < walls; ++i)
        if (!WallTable[i].contact(directions[i], centres[i], ballRadius)) {
            state.SkipWithError(("no contact with wall " + std::to_string(i)).c_str());
            return;
        }
    for (auto _ : state) {
        for (int i = 0; i < walls; ++i) {
            bool touched = WallTable[i].contact(directions[i], centres[i], ballRadius);
            benchmark::DoNotOptimize(touched);
        }
    }
    state.counters["per_wall"] = PerWall();
}

}  // namespace

// Short, so noise from other work on the machine shows: the median of five.
BENCHMARK(MotionFree)->Name("Motion/free_frame")->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MotionBounce)
    ->Name("Motion/frame_with_bounce")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(CollisionIntersect)->Name("Collision/intersect");
BENCHMARK(CollisionContact)->Name("Collision/contact");
