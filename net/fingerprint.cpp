#include "net/fingerprint.h"

#include <cmath>
#include <cstring>

#include "core/fnv1a.h"
#include "sim/records.h"

namespace {

void Add(uint64_t* hash, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  *hash = Fnv1a64(bytes, sizeof bytes, *hash);
}

// Signed zeros, the smallest subnormal and normal, and small numbers.
constexpr double kSpecial[] = {0.0,  -0.0,  4.9406564584124654e-324, -4.9406564584124654e-324,
                               2.2250738585072014e-308, -2.2250738585072014e-308, 1e-8, -1e-8,
                               0.5,  -0.5,  1.0, -1.0};

// Both signs of each: from nothing to twice the world's edge, as coordinate
// differences (atan2's arguments) can be.
constexpr double kMagnitudes[] = {0.0,    1e-300, 1e-30,  1e-7,   0.001,     0.5,  1.0, 1.5,
                                  3.0,    7.25,   100.0,  1000.0, 12345.678, 1e6, 2e9};

}  // namespace

MathsFunctions LibraryMaths() {
  // Through a volatile, so the compiler cannot work a result out itself
  // (its own correctly rounded maths, not the library's).
  return {[](double x) {
            volatile double v = x;
            return std::sin(v);
          },
          [](double x) {
            volatile double v = x;
            return std::cos(v);
          },
          [](double y, double x) {
            volatile double a = y, b = x;
            return std::atan2(a, b);
          },
          [](double x) {
            volatile double v = x;
            return std::sqrt(v);
          }};
}

uint64_t MathsFingerprintOf(const MathsFunctions& m) {
  uint64_t hash = kFnvOffset;
  const auto sineAndCosine = [&](double r) {
    Add(&hash, m.sine(r));
    Add(&hash, m.cosine(r));
    Add(&hash, m.sine(-r));
    Add(&hash, m.cosine(-r));
  };
  // Headings from three turns back to three turns on, a quarter degree
  // apart, turned to radians both ways the simulation does (HeadingDirection
  // in float, HeadingDirectionWide in double).
  for (int i = -4320; i <= 4320; ++i) {
    const float degrees = static_cast<float>(i) * 0.25f;
    sineAndCosine(degrees * kDegToRad);
    sineAndCosine(static_cast<double>(degrees) * static_cast<double>(kDegToRad));
  }
  // Quarter turns out to about 3,100 radians, where the results are nearly
  // 0 and depend most on the argument's reduction.
  for (int k = 0; k <= 2000; ++k) sineAndCosine(k * 1.5707963267948966);
  // 1.1 to the powers 0 to 90: up to about 5,300 radians.
  double r = 1;
  for (int k = 0; k <= 90; ++k, r *= 1.1) sineAndCosine(r);
  for (double s : kSpecial) sineAndCosine(s);

  // Every pair of both signs of the magnitudes, y first.
  for (double y : kMagnitudes)
    for (double ySign : {1.0, -1.0})
      for (double x : kMagnitudes)
        for (double xSign : {1.0, -1.0}) Add(&hash, m.arcTangent2(y * ySign, x * xSign));

  // Squared distances from the smallest to those across the whole world.
  double s = 1e-300;
  for (int k = 0; k < 160; ++k, s *= 1.7e2) Add(&hash, m.squareRoot(s));
  for (int k = 0; k <= 1000; ++k) Add(&hash, m.squareRoot(k * 1.37));
  for (double v : kSpecial)
    if (!std::signbit(v)) Add(&hash, m.squareRoot(v));
  Add(&hash, m.squareRoot(-0.0));
  return hash;
}

uint64_t MathsFingerprint() { return MathsFingerprintOf(LibraryMaths()); }
