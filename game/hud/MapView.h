#pragma once
// The part of the level a map shows: the ground rectangle wanted, widened on its short side to the
// box's proportions so a metre is as long across the map as down it, with what was wanted centred.
#include "engine/core/math/Vector.h"

struct MapView {
    engine::Vector2 min, size;  // ground x, z in metres

    // Where a ground point lies as fractions of the box; the middle when there is nothing to show.
    engine::Vector2 Fraction(engine::Vector2 ground) const;
    bool operator==(const MapView&) const = default;
};

// The view of `min`..`max` in a box of `box` pixels.
MapView FitMapView(engine::Vector2 min, engine::Vector2 max, engine::Vector2 box);
