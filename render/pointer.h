// The pointer's world point through the GL matrices.
#pragma once

// A view pixel at window depth 1.0 to world units through the given matrices
// (column-major, as GL stores them) and a viewport of the configured size.
// False when the matrices cannot be inverted; the outputs are then untouched.
bool UnprojectViewPoint(const double modelview[16], const double projection[16], double viewX,
                        double viewY, double* worldX, double* worldY);

// The same through the current modelview and projection matrices (identity
// without a GL context). The game installs it as the pointer's unprojector.
void UnprojectWithGlMatrices(double viewX, double viewY, double* worldX, double* worldY);
