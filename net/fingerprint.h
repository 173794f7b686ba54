// The maths fingerprint: a hash of the bits of the sine, cosine, arc tangent
// and square root results the simulation depends on. Two machines whose maths
// libraries round one result differently would drift apart in a co-op game,
// so a joiner whose fingerprint differs from the host's is refused.
// docs/network-format.md lists the arguments.
#pragma once
#include <cstdint>

// The functions hashed, as the simulation calls them (all in double).
struct MathsFunctions {
  double (*sine)(double);
  double (*cosine)(double);
  double (*arcTangent2)(double y, double x);
  double (*squareRoot)(double);
};

// The C++ library's, called at run time (never folded by the compiler).
MathsFunctions LibraryMaths();
// FNV-1a 64 over the results' bit patterns, each as 8 little-endian bytes,
// for the fixed arguments in their fixed order.
uint64_t MathsFingerprintOf(const MathsFunctions& maths);
// Of LibraryMaths(): what a Hello carries.
uint64_t MathsFingerprint();
