// App icon: the picture a desktop shows for the game in its menus, docks and
// software centre, at any square size (the package ships 48, 64, 128, 256).
//
// Drawn on a 256-unit design square scaled to the size asked for, so every
// size is drawn from the shapes, not resampled: a night sky in a rounded
// square, a hill, and the craft lifting a golden crown on its line; the
// corners outside the rounded square are transparent.
#include "tools/assetgen/art.h"

#include <cmath>  // Required for: std::sin (the stars' pattern)

namespace assetgen {
namespace {

// A shape or paint of the design square, placed on a canvas of `size` pixels.
struct Placer {
  float k;  // pixels per design unit
  Shape operator()(Shape s) const {
    const float scale = k;
    return [s, scale](float x, float y) { return s(x / scale, y / scale) * scale; };
  }
  Paint operator()(Paint p) const {
    const float scale = k;
    return [p, scale](float x, float y) { return p(x / scale, y / scale); };
  }
};

}  // namespace

Canvas DrawAppIcon(int size) {
  Canvas c = MakeCanvas(size, size);
  const Placer at{static_cast<float>(size) / 256.0f};
  const Colour ink = Rgb(16, 14, 30);

  // The sky, a few stars, and the hill the royals wait on.
  const Shape tile = Box(8, 8, 248, 248, 44);
  Fill(c, at(tile), at(VGradient(8, Rgb(22, 30, 84), 248, Rgb(92, 48, 128))));
  for (int i = 0; i < 9; ++i) {
    const float x = 40 + std::fmod(i * 73.0f + 11, 180.0f);
    const float y = 30 + std::fmod(i * 41.0f + 7, 110.0f);
    Fill(c, at(Intersect(Circle(x, y, 2.2f + (i % 3) * 0.8f), tile)), at(Solid(Snow())), 0.85f);
  }
  const Shape hill = Intersect(Union(Ellipse(70, 262, 120, 62), Ellipse(210, 270, 110, 58)), tile);
  Fill(c, at(hill), at(VGradient(200, Rgb(70, 150, 90), 248, Rgb(30, 86, 60))));

  // The line from the craft's belly to the crown.
  Fill(c, at(Capsule(128, 104, 128, 150, 3.5f)), at(Solid(Rgb(200, 206, 220))));

  // The crown: a band and five points, each tipped with a ball.
  const Shape band = Box(84, 178, 172, 204, 5);
  const Shape points = Polygon({{84, 182},
                                {80, 146},
                                {104, 166},
                                {116, 138},
                                {128, 162},
                                {140, 138},
                                {152, 166},
                                {176, 146},
                                {172, 182}});
  const Shape crown = Union(band, points);
  Fill(c, at(Grow(crown, 4)), at(Solid(ink)));
  Fill(c, at(crown), at(VGradient(138, Rgb(255, 232, 120), 204, Rgb(214, 140, 24))));
  for (Vec tip : {Vec{80, 144}, Vec{116, 136}, Vec{140, 136}, Vec{176, 144}}) {
    Fill(c, at(Circle(tip.x, tip.y, 8)), at(Solid(ink)));
    Fill(c, at(Circle(tip.x, tip.y, 5.5f)), at(Lit(tip.x, tip.y, 5.5f, Gold())));
  }
  for (float x : {104.0f, 128.0f, 152.0f}) {
    Fill(c, at(Circle(x, 191, 6)), at(Lit(x, 191, 6, Rgb(220, 40, 70))));
  }

  // The craft: a lit saucer with an orange band and a glass dome.
  const Shape dome = Intersect(Circle(128, 70, 30), Box(0, 0, 256, 80));
  const Shape body = Ellipse(128, 86, 62, 24);
  Fill(c, at(Grow(Union(dome, body), 4)), at(Solid(ink)));
  Fill(c, at(body), at(Lit(112, 70, 64, Rgb(226, 232, 242))));
  Fill(c, at(Intersect(body, Box(0, 88, 256, 98))),
       at(HGradient(66, Rgb(255, 160, 60), 190, Rgb(190, 90, 24))));
  Fill(c, at(dome), at(Lit(118, 58, 32, Rgb(96, 206, 255))));
  Fill(c, at(Capsule(110, 60, 118, 50, 4.5f)), at(Solid(Rgb(240, 252, 255))), 0.85f);
  return c;
}

}  // namespace assetgen
