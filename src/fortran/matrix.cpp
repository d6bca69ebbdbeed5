// Matrices between Fortran's column order, element (i, j) of an n by m
// matrix at i + n j, and the row order of the C routines, at i m + j.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/checks.h"
#include "fortran/fortran.h"

namespace fortran {

RowMatrix::RowMatrix(const Descriptor *matrix, int n, int m, int min_level, int max_level,
                     const char *routine) {
  if (jqqlev(min_level, max_level, routine) != 0) return;
  const float *f = static_cast<const float *>(elements(matrix));
  if (n <= 0 || m <= 0 || f == nullptr) {
    // Nothing to reorder: the C routine sees the argument as given and
    // answers for it (warning 2).
    data = const_cast<float *>(f);
    ok = true;
    return;
  }
  const std::uint64_t count = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(m);
  owned_ = count <= SIZE_MAX / sizeof(float) ? new (std::nothrow) float[count]() : nullptr;
  if (owned_ == nullptr) {
    warnin(53);
    return;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j)
      owned_[static_cast<std::size_t>(i) * m + j] = f[i + static_cast<std::size_t>(n) * j];
  data = owned_;
  ok = true;
}

RowMatrix::~RowMatrix() { delete[] owned_; }

void columns_back(float *z, int *iz, float *w, int nx, int ny) {
  if (z == nullptr || iz == nullptr || w == nullptr || nx <= 0 || ny <= 0) return;
  const std::size_t count = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
  std::memcpy(w, z, count * sizeof(float));
  for (int j = 0; j < nx; ++j)
    for (int k = 0; k < ny; ++k) z[j + static_cast<std::size_t>(nx) * k] = w[static_cast<std::size_t>(j) * ny + k];
  for (std::size_t p = 0; p < count; ++p) w[p] = static_cast<float>(iz[p]) + 0.5f;
  // Rounded down, not toward zero: a node that holds a data point counts -1,
  // and -1 + 0.5 cut toward zero would come back as 0 ("no point near").
  for (int j = 0; j < nx; ++j)
    for (int k = 0; k < ny; ++k)
      iz[j + static_cast<std::size_t>(nx) * k] =
          static_cast<int>(std::floor(w[static_cast<std::size_t>(j) * ny + k]));
}

}  // namespace fortran
