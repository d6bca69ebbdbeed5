// The contour tracer: walks the lines of one level through the cells of a
// grid. Each cell is split into four triangles by its centre, so a line
// crosses cell edges and the half-diagonals to the centre, and a saddle
// cell is resolved by the centre's value.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/checks.h"
#include "plot/contour.h"

namespace {

// The edge mask of one traced level: one bit per grid point, set when a
// line has crossed the edge from (i - 1, j) to (i, j) with (i, j) above.
class EdgeMask {
 public:
  // Zero-filled bits for nx * ny points; false when there is no memory.
  bool allocate(int nx, int ny);
  bool test(int i, int j) const;
  // Sets the bit of (i, j) and returns whether it was set before.
  bool test_and_set(int i, int j);
  void release();

 private:
  std::vector<std::uint32_t> words_;
  int ny_ = 0;
};

// The 32 single-bit masks of a mask word.
constexpr std::uint32_t imsk[32] = {
    1u << 0,  1u << 1,  1u << 2,  1u << 3,  1u << 4,  1u << 5,  1u << 6,  1u << 7,
    1u << 8,  1u << 9,  1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15,
    1u << 16, 1u << 17, 1u << 18, 1u << 19, 1u << 20, 1u << 21, 1u << 22, 1u << 23,
    1u << 24, 1u << 25, 1u << 26, 1u << 27, 1u << 28, 1u << 29, 1u << 30, 1u << 31};

// Direction tables, indexed by di + 3 dj + 4 for the step (di, dj) from the
// lower point L of a pair to the upper point H. The next point of a step
// is L + (it - 1, jt - 1): for an edge pair (itest 1) L moved a quarter turn
// counter-clockwise from H - L, so the line enters the cell on its left.
// Entry 4 (no step) is never used.
constexpr int it[9] = {1, 2, 2, 1, 10, 1, 0, 0, 1};
constexpr int jt[9] = {0, 1, 1, 0, 10, 2, 1, 1, 2};
constexpr int itest[9] = {0, 1, 0, 1, 0, 1, 0, 1, 0};

struct Node {
  int i, j;
};

// A point of a cell with its position and value: a corner or the centre.
struct Corner {
  float x, y, z;
};

class Tracer {
 public:
  Tracer(const ContourGrid &g, EdgeMask &mask, ContourSink sink) : g_(g), mask_(mask), sink_(sink) {}

  bool above(Node n) const { return value(n) > g_.level; }

  // A line starts at the pair H (above), L (at or below) when it qualifies.
  void start(Node h, Node l) {
    if (above(h) && !above(l)) follow(h, l);
  }

 private:
  // Crossings are handed on in runs of this many points.
  static constexpr int kRun = 256;

  float value(Node n) const {
    return g_.z[static_cast<std::size_t>(n.i) * static_cast<std::size_t>(g_.ny) +
                static_cast<std::size_t>(n.j)];
  }
  void follow(Node h, Node l);

  const ContourGrid &g_;
  EdgeMask &mask_;
  ContourSink sink_;
  float x_[kRun], y_[kRun];  // the crossings not yet handed on
};

// Follows one line from the pair H, L until it leaves the grid or comes
// back to an edge it has crossed already.
void Tracer::follow(Node h, Node l) {
  // The grid and the run in locals: the crossings are stored as floats,
  // and the compiler would have to read every float field again after
  // each store.
  const float level = g_.level;
  const float *const xv = g_.x, *const yv = g_.y, *const zv = g_.z;
  const int nx = g_.nx, ny = g_.ny;
  float *const rx = x_, *const ry = y_;
  int n = 0;
  bool first = true;
  const auto corner = [&](Node q) {
    return Corner{xv[q.i], yv[q.j], zv[static_cast<std::size_t>(q.i) * static_cast<std::size_t>(ny) +
                                       static_cast<std::size_t>(q.j)]};
  };
  // The crossing of the level between two points on opposite sides.
  const auto emit = [&](const Corner &a, const Corner &b) {
    if (n == kRun) {
      sink_(rx, ry, n, first);
      n = 0;
      first = false;
    }
    const float t = (a.z - level) / (a.z - b.z);
    rx[n] = a.x + t * (b.x - a.x);
    ry[n] = a.y + t * (b.y - a.y);
    ++n;
  };

  Corner ch = corner(h), cl = corner(l);
  // Every pair is an edge with a fixed orientation, and no pair repeats
  // before the line closes; the bound only guards the loop.
  const long long limit = 2LL * nx * ny + 2;
  for (long long step = 0; step < limit; ++step) {
    emit(ch, cl);
    const int di = h.i - l.i, dj = h.j - l.j;
    const int k = di + 3 * dj + 4;
    if (k < 0 || k > 8 || itest[k] != 1) break;
    const Node p{l.i + it[k] - 1, l.j + jt[k] - 1};
    if (static_cast<unsigned>(p.i) >= static_cast<unsigned>(nx) ||
        static_cast<unsigned>(p.j) >= static_cast<unsigned>(ny))
      break;
    if (k == 5 && mask_.test_and_set(h.i, h.j)) break;  // H - L = (1, 0)
    // The fourth corner, H + (P - L), as the diagonal step from P to H
    // gives it in the tables.
    const Node d{p.i + di, p.j + dj};

    const Corner cp = corner(p), cd = corner(d);
    const Corner cc{(ch.x + cp.x) / 2.0f, (ch.y + cp.y) / 2.0f, (cl.z + ch.z + cd.z + cp.z) / 4.0f};
    if (cc.z > level) {
      emit(cc, cl);
      if (cp.z > level) {
        h = p;
        ch = cp;
      } else {
        emit(cc, cp);
        if (cd.z > level) {
          h = d;
          ch = cd;
          l = p;
          cl = cp;
        } else {
          emit(cc, cd);
          l = d;
          cl = cd;
        }
      }
    } else {
      emit(ch, cc);
      if (!(cd.z > level)) {
        l = d;
        cl = cd;
      } else {
        emit(cd, cc);
        if (cp.z > level) {
          emit(cp, cc);
          h = p;
          ch = cp;
        } else {
          h = d;
          ch = cd;
          l = p;
          cl = cp;
        }
      }
    }
  }
  if (n > 0) sink_(rx, ry, n, first);
}

bool EdgeMask::allocate(int nx, int ny) {
  const std::size_t bits = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
  try {
    words_.assign((bits + 31) / 32, 0u);
  } catch (const std::bad_alloc &) {
    return false;
  }
  ny_ = ny;
  return true;
}

bool EdgeMask::test(int i, int j) const {
  const std::size_t k = static_cast<std::size_t>(i) * static_cast<std::size_t>(ny_) +
                        static_cast<std::size_t>(j);
  return (words_[k / 32] & imsk[k % 32]) != 0;
}

bool EdgeMask::test_and_set(int i, int j) {
  const std::size_t k = static_cast<std::size_t>(i) * static_cast<std::size_t>(ny_) +
                        static_cast<std::size_t>(j);
  const bool was = (words_[k / 32] & imsk[k % 32]) != 0;
  words_[k / 32] |= imsk[k % 32];
  return was;
}

void EdgeMask::release() {
  std::vector<std::uint32_t>().swap(words_);
  ny_ = 0;
}

// The pairs H = (i, j), L = (i - 1, j) of the interior rows where a line
// may start (H above the level, L at or below), found column by column
// over the contiguous values of each column and kept as one bit per pair in
// rows of j, so that the interior scan visits them in its own order (row by
// row, i upwards) and skips every pair that cannot start a line.
class StartPairs {
 public:
  bool find(const ContourGrid &g);
  // Calls visit(i, j) for every pair in start order.
  template <typename Visit>
  void each(Visit visit) const;

 private:
  std::vector<std::uint64_t> bits_;  // ny rows of words_ words
  int words_ = 0, ny_ = 0;
};

// Bit k of the result is set when v[k] is above the level (greater; a
// value that is no number is not), for k = 0..15.
std::uint64_t above16(const float *v, float level) {
#if defined(__SSE2__)
  const __m128 lv = _mm_set1_ps(level);
  const __m128i a = _mm_castps_si128(_mm_cmpgt_ps(_mm_loadu_ps(v), lv));
  const __m128i b = _mm_castps_si128(_mm_cmpgt_ps(_mm_loadu_ps(v + 4), lv));
  const __m128i c = _mm_castps_si128(_mm_cmpgt_ps(_mm_loadu_ps(v + 8), lv));
  const __m128i d = _mm_castps_si128(_mm_cmpgt_ps(_mm_loadu_ps(v + 12), lv));
  // The sixteen compares packed into the bytes of one vector, in order.
  const int bits = _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
  return static_cast<std::uint64_t>(static_cast<unsigned>(bits));
#else
  std::uint64_t bits = 0;
  for (int k = 0; k < 16; ++k) bits |= static_cast<std::uint64_t>(v[k] > level) << k;
  return bits;
#endif
}

// Bit j of above[j / 64] is set when v[j] is above the level.
void above_bits_plain(const float *v, int n, float level, std::uint64_t *above) {
  const int full = n / 64;
  for (int w = 0; w < full; ++w) {
    const float *p = v + 64 * w;
    above[w] = above16(p, level) | above16(p + 16, level) << 16 | above16(p + 32, level) << 32 |
               above16(p + 48, level) << 48;
  }
  if (full * 64 == n) return;
  std::uint64_t bits = 0;
  int j = full * 64;
  for (; j + 16 <= n; j += 16) bits |= above16(v + j, level) << (j - full * 64);
  for (; j < n; ++j) bits |= static_cast<std::uint64_t>(v[j] > level) << (j - full * 64);
  above[full] = bits;
}

#if defined(__GNUC__) && defined(__x86_64__)
// Bits k = 0..31 for v[k] above the level, with the wider compares of
// processors that have them: the scan over every value of every level is
// the tracer's largest fixed cost.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t above32(const float *v, float level) {
  const __m256 lv = _mm256_set1_ps(level);
  const __m256i a = _mm256_castps_si256(_mm256_cmp_ps(_mm256_loadu_ps(v), lv, _CMP_GT_OQ));
  const __m256i b = _mm256_castps_si256(_mm256_cmp_ps(_mm256_loadu_ps(v + 8), lv, _CMP_GT_OQ));
  const __m256i c = _mm256_castps_si256(_mm256_cmp_ps(_mm256_loadu_ps(v + 16), lv, _CMP_GT_OQ));
  const __m256i d = _mm256_castps_si256(_mm256_cmp_ps(_mm256_loadu_ps(v + 24), lv, _CMP_GT_OQ));
  const __m256i bytes = _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
  // The packs work within 128-bit halves; this puts the words in order.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const int bits = _mm256_movemask_epi8(_mm256_permutevar8x32_epi32(bytes, order));
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(bits));
}

__attribute__((target("avx2"))) void above_bits_wide(const float *v, int n, float level,
                                                     std::uint64_t *above) {
  const int full = n / 64;
  for (int w = 0; w < full; ++w) above[w] = above32(v + 64 * w, level) | above32(v + 64 * w + 32, level) << 32;
  if (full * 64 == n) return;
  std::uint64_t bits = 0;
  int j = full * 64;
  if (j + 32 <= n) {
    bits = above32(v + j, level);
    j += 32;
  }
  for (; j < n; ++j) bits |= static_cast<std::uint64_t>(v[j] > level) << (j - full * 64);
  above[full] = bits;
}

bool wide_compares() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#else
bool wide_compares() { return false; }
#endif

void above_bits(const float *v, int n, float level, std::uint64_t *above) {
  contour_above_bits(v, n, level, above, true);
}

bool StartPairs::find(const ContourGrid &g) {
  const int nx = g.nx, ny = g.ny;
  ny_ = ny;
  words_ = (nx + 63) / 64;
  if (nx < 2 || ny < 3) return true;  // no interior row
  const int column_words = (ny + 63) / 64;
  std::vector<std::uint64_t> columns;
  try {
    bits_.assign(static_cast<std::size_t>(ny) * static_cast<std::size_t>(words_), 0u);
    columns.assign(2 * static_cast<std::size_t>(column_words), 0u);
  } catch (const std::bad_alloc &) {
    return false;
  }
  std::uint64_t *lo = columns.data(), *hi = lo + column_words;
  above_bits(g.z, ny, g.level, lo);
  for (int i = 1; i < nx; ++i) {
    above_bits(g.z + static_cast<std::size_t>(i) * static_cast<std::size_t>(ny), ny, g.level, hi);
    const std::size_t word = static_cast<std::size_t>(i / 64);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    for (int w = 0; w < column_words; ++w) {
      std::uint64_t pairs = hi[w] & ~lo[w];
      if (w == 0) pairs &= ~std::uint64_t{1};  // the bottom row is border
      for (; pairs != 0; pairs &= pairs - 1) {
        const int j = w * 64 + std::countr_zero(pairs);
        if (j < ny - 1)  // the top row is border
          bits_[static_cast<std::size_t>(j) * static_cast<std::size_t>(words_) + word] |= bit;
      }
    }
    std::swap(lo, hi);
  }
  return true;
}

template <typename Visit>
void StartPairs::each(Visit visit) const {
  if (bits_.empty()) return;
  for (int j = 1; j < ny_ - 1; ++j) {
    const std::uint64_t *row = bits_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(words_);
    for (int w = 0; w < words_; ++w)
      for (std::uint64_t b = row[w]; b != 0; b &= b - 1) visit(w * 64 + std::countr_zero(b), j);
  }
}

}  // namespace

void contour_above_bits(const float *v, int n, float level, std::uint64_t *above, bool wide) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (wide && wide_compares()) {
    above_bits_wide(v, n, level, above);
    return;
  }
#endif
  (void)wide;
  above_bits_plain(v, n, level, above);
}

bool contour_trace(const ContourGrid &g, ContourSink sink) {
  EdgeMask mask;
  StartPairs pairs;
  if (!mask.allocate(g.nx, g.ny) || !pairs.find(g)) {
    warnin(53);
    return false;
  }
  Tracer t(g, mask, sink);
  const int nx = g.nx, ny = g.ny;
  // The border, counter-clockwise: lines that touch it start at their end.
  for (int i = 1; i < nx; ++i) t.start({i, 0}, {i - 1, 0});
  for (int j = 1; j < ny; ++j) t.start({nx - 1, j}, {nx - 1, j - 1});
  for (int i = nx - 2; i >= 0; --i) t.start({i, ny - 1}, {i + 1, ny - 1});
  for (int j = ny - 2; j >= 0; --j) t.start({0, j}, {0, j + 1});
  // Closed lines, at an edge that no line has crossed yet: the pairs that
  // qualify, row by row, as the lines before have left the mask.
  pairs.each([&](int i, int j) {
    if (!mask.test(i, j)) t.start({i, j}, {i - 1, j});
  });
  mask.release();
  return true;
}
