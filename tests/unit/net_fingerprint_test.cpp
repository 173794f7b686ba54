// The maths fingerprint: one result rounded differently in its last bit, or
// a zero of the other sign, gives another fingerprint, and the arguments
// reach the ranges the simulation uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "net/fingerprint.h"

namespace {

// Captureless wrappers that count calls and can change the result of one.
struct Tap {
  std::vector<double> arguments;  // the first argument of each call
  long flipAt = -1;               // the call whose last bit flips
  bool flipSignOfZeroAt = false;  // or, at that call, the sign of a zero result
};
Tap taps[4];  // sine, cosine, arcTangent2, squareRoot

double Flip(Tap& t, double v) {
  const long call = static_cast<long>(t.arguments.size()) - 1;
  if (call != t.flipAt) return v;
  if (t.flipSignOfZeroAt) return v == 0 ? -v : v;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits ^= 1;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

MathsFunctions Tapped() {
  const MathsFunctions library = LibraryMaths();
  static MathsFunctions lib;
  lib = library;
  return {[](double x) {
            taps[0].arguments.push_back(x);
            return Flip(taps[0], lib.sine(x));
          },
          [](double x) {
            taps[1].arguments.push_back(x);
            return Flip(taps[1], lib.cosine(x));
          },
          [](double y, double x) {
            taps[2].arguments.push_back(y);
            taps[2].arguments.push_back(x);  // counted as two: flips go by pairs
            return Flip(taps[2], lib.arcTangent2(y, x));
          },
          [](double x) {
            taps[3].arguments.push_back(x);
            return Flip(taps[3], lib.squareRoot(x));
          }};
}

void ResetTaps() {
  for (Tap& t : taps) t = Tap{};
}

TEST(NetFingerprint, IsTheLibrarysAndTheSameEachTime) {
  const uint64_t first = MathsFingerprint();
  EXPECT_EQ(MathsFingerprint(), first);
  EXPECT_EQ(MathsFingerprintOf(LibraryMaths()), first);
  ResetTaps();
  EXPECT_EQ(MathsFingerprintOf(Tapped()), first);
}

TEST(NetFingerprint, OneResultDifferingInItsLastBitChangesIt) {
  ResetTaps();
  const uint64_t plain = MathsFingerprintOf(Tapped());
  long calls[4];
  for (int i = 0; i < 4; ++i) calls[i] = static_cast<long>(taps[i].arguments.size()) / (i == 2 ? 2 : 1);
  const char* names[] = {"sine", "cosine", "arc tangent", "square root"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_GT(calls[i], 2) << names[i];
    for (long at : {0L, calls[i] / 2, calls[i] - 1}) {
      SCOPED_TRACE(std::string(names[i]) + ", call " + std::to_string(at));
      ResetTaps();
      // The arc tangent's tap counts two arguments a call.
      taps[i].flipAt = i == 2 ? 2 * at + 1 : at;
      EXPECT_NE(MathsFingerprintOf(Tapped()), plain);
    }
  }
}

TEST(NetFingerprint, ASignedZeroCounts) {
  ResetTaps();
  const uint64_t plain = MathsFingerprintOf(Tapped());
  // sin(-0) is -0: the call with a -0 argument gives +0 instead.
  const std::vector<double> args = taps[0].arguments;
  long at = -1;
  for (size_t i = 0; i < args.size() && at < 0; ++i)
    if (args[i] == 0 && std::signbit(args[i])) at = static_cast<long>(i);
  ASSERT_GE(at, 0);
  ResetTaps();
  taps[0].flipAt = at;
  taps[0].flipSignOfZeroAt = true;
  EXPECT_NE(MathsFingerprintOf(Tapped()), plain);
}

TEST(NetFingerprint, TheArgumentsReachWhatTheSimulationUses) {
  ResetTaps();
  MathsFingerprintOf(Tapped());
  const auto has = [](const std::vector<double>& v, auto test) { return std::any_of(v.begin(), v.end(), test); };
  for (int i : {0, 1}) {
    const std::vector<double>& a = taps[i].arguments;
    EXPECT_TRUE(has(a, [](double x) { return x >= 3000; }));   // radians of many turns
    EXPECT_TRUE(has(a, [](double x) { return x <= -3000; }));
    EXPECT_TRUE(has(a, [](double x) { return x == 0 && std::signbit(x); }));
    EXPECT_TRUE(has(a, [](double x) { return x == 0 && !std::signbit(x); }));
    EXPECT_TRUE(has(a, [](double x) { return x != 0 && std::fabs(x) < 1e-300; }));  // subnormal
    // Headings in whole and quarter degrees, both ways to radians.
    EXPECT_TRUE(has(a, [](double x) { return x == static_cast<double>(90.25f * 0.017453292f); }));
    EXPECT_TRUE(has(a, [](double x) { return x == 90.25 * static_cast<double>(0.017453292f); }));
  }
  const std::vector<double>& atan = taps[2].arguments;
  EXPECT_TRUE(has(atan, [](double x) { return x >= 1e9; }));  // across the whole world
  EXPECT_TRUE(has(atan, [](double x) { return x <= -1e9; }));
  EXPECT_TRUE(has(atan, [](double x) { return x == 0 && std::signbit(x); }));
  EXPECT_TRUE(has(atan, [](double x) { return x != 0 && std::fabs(x) < 1e-20; }));
  const std::vector<double>& root = taps[3].arguments;
  EXPECT_TRUE(has(root, [](double x) { return x >= 8e18; }));  // squared distances across it
  EXPECT_TRUE(has(root, [](double x) { return x == 0; }));
}

}  // namespace
