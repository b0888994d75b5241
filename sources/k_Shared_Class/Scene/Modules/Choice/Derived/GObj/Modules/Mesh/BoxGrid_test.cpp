#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/BoxGrid.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace BoxGrid_test {

using Box = BoxGrid::Box;

Box MakeBox(double x0, double y0, double z0, double x1, double y1, double z1)
{
    Box b;
    b.has = true;
    b.lo[0] = x0, b.lo[1] = y0, b.lo[2] = z0;
    b.hi[0] = x1, b.hi[1] = y1, b.hi[2] = z1;
    return b;
}

bool IsFinite(const Box& b)
{
    for (int c = 0; c < 3; c++)
        if (!std::isfinite(b.lo[c]) || !std::isfinite(b.hi[c]))
            return false;
    return true;
}

// Closed intervals that meet on every axis.
bool Meet(const Box& a, const Box& b)
{
    for (int c = 0; c < 3; c++)
        if (a.lo[c] > b.hi[c] || b.lo[c] > a.hi[c])
            return false;
    return true;
}

// What a grid must answer for box a about the filed box b: true where b
// has to come, false where it must not, -1 where either is allowed.
int Must(const Box& a, const Box& b)
{
    if (!a.has || !b.has)
        return 0;
    if (!IsFinite(a) || !IsFinite(b))
        return 1;
    return Meet(a, b) ? 1 : -1;
}

// Every answer ascending, once, after after; every box that must come is
// there and none that must not.
void ExpectAnswer(const std::vector<Box>& boxes, const Box& a, int after, const std::vector<int>& got)
{
    for (std::size_t k = 1; k < got.size(); k++)
        ASSERT_LT(got[k - 1], got[k]);
    std::vector<bool> in(boxes.size(), false);
    for (const int j : got) {
        ASSERT_GT(j, after);
        ASSERT_LT(j, int(boxes.size()));
        in[std::size_t(j)] = true;
        EXPECT_NE(Must(a, boxes[std::size_t(j)]), 0) << j;
    }
    for (int j = after + 1; j < int(boxes.size()); j++) {
        if (Must(a, boxes[std::size_t(j)]) == 1) {
            EXPECT_TRUE(in[std::size_t(j)]) << j;
        }
    }
}

struct Case {
    std::string name;
    std::vector<Box> boxes;
};

std::vector<Case> Cases()
{
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Case> cases;
    {
        // Touching unit cubes laid out at the cell spacing: only their faces
        // meet.
        Case c{"touching cubes", {}};
        for (int i = 0; i < 125; i++)
            c.boxes.push_back(MakeBox(i % 5, (i / 5) % 5, i / 25, i % 5 + 1, (i / 5) % 5 + 1, i / 25 + 1));
        cases.push_back(c);
    }
    for (int round = 0; round < 20; round++) {
        Case c{"random boxes " + std::to_string(round), {}};
        const double scale = std::pow(10.0, round % 7 - 3);
        for (int i = 0; i < 300; i++) {
            const double x = 20 * unit(rng), y = 20 * unit(rng), z = 20 * unit(rng);
            c.boxes.push_back(MakeBox(x * scale, y * scale, z * scale, (x + 3 * unit(rng)) * scale,
                                      (y + 3 * unit(rng)) * scale, (z + 3 * unit(rng)) * scale));
        }
        cases.push_back(c);
    }
    for (int round = 0; round < 10; round++) {
        // Flat boxes (faces of a mesh) on a few planes, points among them;
        // a few boxes across everything, a few far beyond the table.
        Case c{"flat and long " + std::to_string(round), {}};
        for (int i = 0; i < 300; i++) {
            const int axis = i % 3;
            double lo[3], hi[3];
            for (int k = 0; k < 3; k++) {
                lo[k] = std::floor(10 * unit(rng)) * 0.5;
                hi[k] = k == axis || i % 17 == 0 ? lo[k] : lo[k] + 0.5;
            }
            if (i % 41 == 0)
                hi[axis] = lo[axis] + 100;
            if (i % 97 == 0)
                lo[axis] = hi[axis] = 1e300;
            c.boxes.push_back(MakeBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]));
        }
        cases.push_back(c);
    }
    {
        // Boxes without an extent and all at one place, with boxes that meet
        // none and boxes that cannot be told.
        Case c{"one place", {}};
        for (int i = 0; i < 60; i++) {
            Box b = MakeBox(2, 2, 2, 2, 2, 2);
            if (i % 7 == 0)
                b.has = false;
            if (i % 11 == 0)
                b.lo[1] = NAN;
            if (i % 13 == 0)
                b.hi[2] = INFINITY;
            c.boxes.push_back(b);
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(BoxGrid, CandidatesAndNearHoldEveryBoxThatMeetsOnTableOfCases)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(-2, 22);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        BoxGrid grid(c.boxes);
        ASSERT_EQ(grid.Count(), int(c.boxes.size()));
        std::vector<int> got;
        for (int i = 0; i < grid.Count(); i++) {
            grid.Candidates(i, got);
            ExpectAnswer(c.boxes, c.boxes[std::size_t(i)], i, got);
        }
        for (int q = 0; q < 50; q++) {
            const double x = unit(rng), y = unit(rng), z = unit(rng);
            const Box query = MakeBox(x, y, z, x + q % 5, y + q % 3, z);
            grid.Near(query, got);
            ExpectAnswer(c.boxes, query, -1, got);
        }
    }
}

// A grid that answered every box would pass the table above.
TEST(BoxGrid, BoxesApartShareNoCellAndTouchingOnesOnlyTheirNeighbours)
{
    for (const double spacing : {1.0, 2.0}) {
        SCOPED_TRACE(spacing);
        std::vector<Box> boxes;
        for (int i = 0; i < 1000; i++) {
            const double x = spacing * (i % 10), y = spacing * ((i / 10) % 10), z = spacing * (i / 100);
            boxes.push_back(MakeBox(x, y, z, x + 1, y + 1, z + 1));
        }
        BoxGrid grid(boxes);
        std::vector<int> got;
        for (int i = 0; i < grid.Count(); i++) {
            grid.Candidates(i, got);
            std::vector<int> want;
            for (int j = i + 1; j < grid.Count(); j++)
                if (Meet(boxes[std::size_t(i)], boxes[std::size_t(j)]))
                    want.push_back(j);
            EXPECT_EQ(got, want) << i;
        }
    }
}

TEST(BoxGrid, RefileMovesABoxBetweenCellsAndKinds)
{
    // A row of unit cubes, each touching the next.
    std::vector<Box> boxes;
    for (int i = 0; i < 100; i++)
        boxes.push_back(MakeBox(i, 0, 0, i + 1, 1, 1));
    BoxGrid grid(boxes);
    std::vector<int> got;
    const Box unknown = MakeBox(NAN, 0, 0, 1, 1, 1);
    const Box nowhere;
    // Box 50 onto box 10's place, met by every box, by none, back.
    struct Step {
        Box box;
        std::vector<int> of10;
        std::vector<int> of49;
    };
    const Step steps[] = {
        {MakeBox(10, 0, 0, 11, 1, 1), {11, 50}, {}},
        {unknown, {11, 50}, {50}},
        {nowhere, {11}, {}},
        {boxes[50], {11}, {50}},
    };
    for (const Step& step : steps) {
        grid.Refile(50, step.box);
        grid.Candidates(10, got);
        EXPECT_EQ(got, step.of10);
        grid.Candidates(49, got);
        EXPECT_EQ(got, step.of49);
    }
    grid.Refile(50, unknown);
    grid.Candidates(50, got);
    EXPECT_EQ(got.size(), 49u);
    grid.Near(MakeBox(70, 0, 0, 70, 0, 0), got);
    EXPECT_EQ(got, (std::vector<int>{50, 69, 70}));
}

}  // namespace BoxGrid_test
