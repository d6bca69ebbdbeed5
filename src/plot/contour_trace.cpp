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
#include "core/simd.h"
#include "plot/contour.h"

namespace {

// The edge mask of one traced level: one bit per grid point, set when a
// line has crossed the edge from (i - 1, j) to (i, j) with (i, j) above.
class EdgeMask {
 public:
  // Zero-filled bits for nx * ny points; false when there is no memory.
  bool allocate(int nx, int ny);
  bool test(int i, int j) const;
  // The bits, 32 to a word, point (i, j) at bit i * ny + j.
  std::uint32_t *words() { return words_.data(); }
  void release();

 private:
  std::vector<std::uint32_t> words_;
  int ny_ = 0;
};

// The four steps from the lower point L of an edge pair to its upper point
// H, counter-clockwise: east, north, west, south. The line enters the cell
// on the left of L -> H: its corners are L, H, P = L + the next direction
// (a quarter turn counter-clockwise) and D = P + (H - L).
constexpr int kStepI[4] = {1, 0, -1, 0};
constexpr int kStepJ[4] = {0, 1, 0, -1};

struct Node {
  int i, j;
};

// A point of a cell with its position and value: a corner or the centre.
struct Corner {
  float x, y, z;
};

// A line being followed: the grid, the pair (L, H) with their corners, and
// the crossings not yet handed on. L is held as pointers to its X, Y and
// value.
struct Walk {
  const float *xl, *yl, *zl;  // L
  const float *x0, *x1;       // the first and the last X
  const float *y0, *y1;       // the first and the last Y
  const float *z0;
  std::uint32_t *mask;
  std::ptrdiff_t ny;
  float level;
  Corner ch, cl;
  float *rx, *ry;  // the next free place of the run

  // The crossing of the level between a (above) and b (not above).
  void emit(const Corner &a, const Corner &b) {
    const float t = (a.z - level) / (a.z - b.z);
    *rx++ = a.x + t * (b.x - a.x);
    *ry++ = a.y + t * (b.y - a.y);
  }

  // One cell: the crossings of the line inside it and the pair where it
  // leaves; returns the direction of that pair, or -1 where the line ends
  // (it leaves the grid, or meets an edge crossed before). D is the
  // direction of the current pair; each direction gets its own code with
  // the neighbours at fixed offsets.
  template <int D>
  [[gnu::always_inline]] inline int cell() {
    constexpr int ei = kStepI[D], ej = kStepJ[D];
    constexpr int ri = kStepI[(D + 1) % 4], rj = kStepJ[(D + 1) % 4];
    // P on the grid.
    if constexpr (ri == 1) {
      if (xl == x1) return -1;
    } else if constexpr (ri == -1) {
      if (xl == x0) return -1;
    } else if constexpr (rj == 1) {
      if (yl == y1) return -1;
    } else {
      if (yl == y0) return -1;
    }
    const std::ptrdiff_t ez = ei * ny + ej, rz = ri * ny + rj;
    if constexpr (D == 0) {
      // An east pair is the edge the mask records, at H.
      const auto hz = static_cast<std::size_t>(zl - z0 + ez);
      std::uint32_t &word = mask[hz / 32];
      const std::uint32_t bit = std::uint32_t{1} << (hz % 32);
      if ((word & bit) != 0) return -1;
      word |= bit;
    }
    const Corner cp{xl[ri], yl[rj], zl[rz]};
    const Corner cd{xl[ri + ei], yl[rj + ej], zl[rz + ez]};
    const Corner cc{(ch.x + cp.x) / 2.0f, (ch.y + cp.y) / 2.0f, (cl.z + ch.z + cd.z + cp.z) / 4.0f};
    constexpr int left = (D + 1) % 4, right = (D + 3) % 4;
    // The three ways out: H = P (a left turn), H = D and L = P (straight
    // on), L = D (a right turn).
    const auto turn_left = [&] {
      ch = cp;
      return left;
    };
    const auto straight = [&] {
      ch = cd;
      cl = cp;
      xl += ri;
      yl += rj;
      zl += rz;
      return D;
    };
    const auto turn_right = [&] {
      cl = cd;
      xl += ri + ei;
      yl += rj + ej;
      zl += rz + ez;
      return right;
    };
    if (cc.z > level) {
      emit(cc, cl);
      if (cp.z > level) return turn_left();
      emit(cc, cp);
      if (cd.z > level) return straight();
      emit(cc, cd);
      return turn_right();
    }
    emit(ch, cc);
    if (!(cd.z > level)) return turn_right();
    emit(cd, cc);
    if (cp.z > level) {
      emit(cp, cc);
      return turn_left();
    }
    return straight();
  }
};

class Tracer {
 public:
  Tracer(const ContourGrid &g, EdgeMask &mask, ContourSink sink) : g_(g), mask_(mask), sink_(sink) {}

  bool above(Node n) const { return value(n) > g_.level; }

  // A line starts at the pair H (above), L (at or below) when it qualifies.
  void start(Node h, Node l) {
    if (above(h) && !above(l)) follow(h, l);
  }

  // Follows one line from the pair H, L until it leaves the grid or comes
  // back to an edge it has crossed already.
  void follow(Node h, Node l);

 private:
  // Crossings are handed on in runs of at least this many points; a step
  // adds at most four.
  static constexpr int kRun = 256;

  // follow's loop, and the same compiled for the wider registers, whose
  // three-operand instructions spare the copies the cell step needs (the
  // same operations, so the same bits).
  [[gnu::always_inline]] inline void follow_run(Node h, Node l);
#if defined(__GNUC__) && defined(__x86_64__)
  __attribute__((target("avx2"))) void follow_wide(Node h, Node l) { follow_run(h, l); }
#endif

  float value(Node n) const {
    return g_.z[static_cast<std::size_t>(n.i) * static_cast<std::size_t>(g_.ny) +
                static_cast<std::size_t>(n.j)];
  }

  const ContourGrid &g_;
  EdgeMask &mask_;
  ContourSink sink_;
  float x_[kRun + 4], y_[kRun + 4];  // the crossings not yet handed on
};

inline void Tracer::follow_run(Node h, Node l) {
  const int nx = g_.nx, ny = g_.ny;
  const auto corner = [&](Node q) {
    return Corner{g_.x[q.i], g_.y[q.j], value(q)};
  };
  // The walk in locals: the crossings are stored as floats, and the
  // compiler would have to read every float field again after each store.
  Walk w{g_.x + l.i, g_.y + l.j, g_.z + (static_cast<std::ptrdiff_t>(l.i) * ny + l.j),
         g_.x, g_.x + (nx - 1), g_.y, g_.y + (ny - 1), g_.z, mask_.words(), ny, g_.level,
         corner(h), corner(l), x_, y_};
  int dir = -1;
  for (int k = 0; k < 4; ++k)
    if (h.i - l.i == kStepI[k] && h.j - l.j == kStepJ[k]) dir = k;
  bool first = true;
  // Every pair is an edge with a fixed orientation, and no pair repeats
  // before the line closes; the bound only guards the loop.
  const long long limit = 2LL * nx * ny + 2;
  for (long long step = 0; step < limit; ++step) {
    if (w.rx - x_ >= kRun) {
      sink_(x_, y_, static_cast<int>(w.rx - x_), first);
      w.rx = x_;
      w.ry = y_;
      first = false;
    }
    w.emit(w.ch, w.cl);
    switch (dir) {
      case 0: dir = w.cell<0>(); break;
      case 1: dir = w.cell<1>(); break;
      case 2: dir = w.cell<2>(); break;
      case 3: dir = w.cell<3>(); break;
      default: dir = -1; break;  // not an edge: the line is its crossing
    }
    if (dir < 0) break;
  }
  if (w.rx != x_) sink_(x_, y_, static_cast<int>(w.rx - x_), first);
}

void Tracer::follow(Node h, Node l) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (qqsimd() >= kSimdAvx2) {
    follow_wide(h, l);
    return;
  }
#endif
  follow_run(h, l);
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
  return (words_[k / 32] >> (k % 32) & 1u) != 0;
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
  if (j < n && n >= 32) {
    // The last values: the compares of the last 32, of which the top
    // n - j bits are new.
    bits |= above32(v + n - 32, level) >> (32 - (n - j)) << (j - full * 64);
    j = n;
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
  // qualify (found above and below the level already), row by row, as the
  // lines before have left the mask.
  pairs.each([&](int i, int j) {
    if (!mask.test(i, j)) t.follow({i, j}, {i - 1, j});
  });
  mask.release();
  return true;
}
