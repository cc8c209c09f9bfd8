#pragma once

#include <glm/vec2.hpp>

#include <initializer_list>

// Signed distances to the shapes pictures are painted from: negative inside,
// positive outside, in the units of the point given. Combine them with min
// (union), max (intersection) and negation (cut-out).
namespace rt::sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
// A box of half extents `half` with corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// A capsule around the segment from a to b.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points);
// A five-pointed star of radius r, point up; innerRatio sets how deep the
// valleys between the points go.
float Star(glm::vec2 p, float r, float innerRatio);
// The point turned clockwise by `angle` radians about the origin.
glm::vec2 Rotate(glm::vec2 p, float angle);

}  // namespace rt::sdf
