// The pointer's world point through the GL matrices.
#pragma once
#include <cstdint>

// A view pixel at window depth 1.0 to world units through the given matrices
// (column-major, as GL stores them) and a viewport of the given size.
// False when the matrices cannot be inverted; the outputs are then untouched.
bool UnprojectViewPoint(const double modelview[16], const double projection[16], int32_t viewWidth,
                        int32_t viewHeight, double viewX, double viewY, double* worldX,
                        double* worldY);

// The same through the current modelview and projection matrices (identity
// without a GL context). The game installs it as the pointer's unprojector.
void UnprojectWithGlMatrices(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                             double* worldX, double* worldY);
