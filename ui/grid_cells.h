// SPDX-License-Identifier: MIT
#pragma once
// The grid an arranged object (`ui.arrange`) lays its active children out in: how many columns,
// and how much the design's cells shrink so that `count` children all get a cell of their own
// within the design's columns x rows area.
namespace toydeck::platform {

struct GridCells {
  int columns = 1;
  float scale = 1;  // of a cell (and the child in it) against the design's cell
};

// `columns` and `rows` are at least 1. Up to columns x rows children the design stands; beyond,
// the largest cell scale at which every child fits, filling rows first.
GridCells grid_cells(int count, int columns, int rows);

}  // namespace toydeck::platform
