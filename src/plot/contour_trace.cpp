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

// The crossings of a run kept as the two cell points of each, a above the
// level and b not: a crossing is finished (its division and
// interpolations done) for a whole run at once, several in one register,
// so that the line following waits on no division.
constexpr int kRun = 256;      // crossings handed on together, at least
constexpr int kRunRoom = 264;  // a step adds at most four; whole registers of eight
// One block: the X, Y and values of the a points, then those of the b
// points, kRunRoom of each.
struct CrossingRun {
  float v[6 * kRunRoom];
  const float *ax() const { return v; }
  const float *ay() const { return v + kRunRoom; }
  const float *az() const { return v + 2 * kRunRoom; }
  const float *bx() const { return v + 3 * kRunRoom; }
  const float *by() const { return v + 4 * kRunRoom; }
  const float *bz() const { return v + 5 * kRunRoom; }
};

// A line being followed: the grid, the pair (L, H) with their corners, and
// the crossings not yet handed on. L is held as pointers to its X, Y and
// value.
struct Walk {
  const float *xl, *yl, *zl;  // L
  const float *x0, *x1;       // the first and the last X
  const float *y0, *y1;       // the first and the last Y
  const float *z0;
  std::uint64_t *pairs;     // the east pairs not crossed yet (StartPairs' rows)
  std::ptrdiff_t words;     // words to a row of pairs
  std::ptrdiff_t ny;
  float level;
  Corner ch, cl;
  float *next;  // the next free place of the run (its a.x)

  // The crossing of the level between a (above) and b (not above), kept
  // for finish_crossings.
  void emit(const Corner &a, const Corner &b) {
    constexpr std::ptrdiff_t n = kRunRoom;
    next[0] = a.x;
    next[n] = a.y;
    next[2 * n] = a.z;
    next[3 * n] = b.x;
    next[4 * n] = b.y;
    next[5 * n] = b.z;
    ++next;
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
      // An east pair, H = (i, j): its bit goes when a line crosses it, and
      // a line that finds it gone has come back to where it started.
      const auto i = static_cast<std::size_t>(xl - x0 + 1), j = static_cast<std::size_t>(yl - y0);
      std::uint64_t &word = pairs[j * static_cast<std::size_t>(words) + i / 64];
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      if ((word & bit) == 0) return -1;
      word &= ~bit;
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

// Finishes the first n crossings of a run into x, y: for each,
// t = (a.z - level) / (a.z - b.z), x = a.x + t * (b.x - a.x) and the same
// for y, as one crossing alone would be computed (the same operations in
// every lane, so the same bits). The lanes beyond n compute values of
// earlier runs or zeros, and their results are never handed on.
void finish_plain(const CrossingRun &c, int n, float level, float *x, float *y) {
  int k = 0;
#if defined(__SSE2__)
  if (qqsimd() >= kSimdSse2) {
    const __m128 lv = _mm_set1_ps(level);
    for (; k < n; k += 4) {
      const __m128 az = _mm_loadu_ps(c.az() + k), ax = _mm_loadu_ps(c.ax() + k), ay = _mm_loadu_ps(c.ay() + k);
      const __m128 t = _mm_div_ps(_mm_sub_ps(az, lv), _mm_sub_ps(az, _mm_loadu_ps(c.bz() + k)));
      _mm_storeu_ps(x + k, _mm_add_ps(ax, _mm_mul_ps(t, _mm_sub_ps(_mm_loadu_ps(c.bx() + k), ax))));
      _mm_storeu_ps(y + k, _mm_add_ps(ay, _mm_mul_ps(t, _mm_sub_ps(_mm_loadu_ps(c.by() + k), ay))));
    }
    return;
  }
#endif
  for (; k < n; ++k) {
    const float t = (c.az()[k] - level) / (c.az()[k] - c.bz()[k]);
    x[k] = c.ax()[k] + t * (c.bx()[k] - c.ax()[k]);
    y[k] = c.ay()[k] + t * (c.by()[k] - c.ay()[k]);
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx2"))) void finish_wide(const CrossingRun &c, int n, float level, float *x,
                                                 float *y) {
  const __m256 lv = _mm256_set1_ps(level);
  for (int k = 0; k < n; k += 8) {
    const __m256 az = _mm256_loadu_ps(c.az() + k), ax = _mm256_loadu_ps(c.ax() + k), ay = _mm256_loadu_ps(c.ay() + k);
    const __m256 t = _mm256_div_ps(_mm256_sub_ps(az, lv), _mm256_sub_ps(az, _mm256_loadu_ps(c.bz() + k)));
    _mm256_storeu_ps(x + k, _mm256_add_ps(ax, _mm256_mul_ps(t, _mm256_sub_ps(_mm256_loadu_ps(c.bx() + k), ax))));
    _mm256_storeu_ps(y + k, _mm256_add_ps(ay, _mm256_mul_ps(t, _mm256_sub_ps(_mm256_loadu_ps(c.by() + k), ay))));
  }
}
#endif

class Tracer {
 public:
  Tracer(const ContourGrid &g, std::uint64_t *pairs, int words, ContourSink sink)
      : g_(g), pairs_(pairs), words_(words), sink_(sink) {}

  bool above(Node n) const { return value(n) > g_.level; }

  // A line starts at the pair H (above), L (at or below) when it qualifies.
  void start(Node h, Node l) {
    if (above(h) && !above(l)) follow(h, l);
  }

  // Follows one line from the pair H, L until it leaves the grid or comes
  // back to an edge it has crossed already.
  void follow(Node h, Node l);

 private:
  // follow's loop, and the same compiled for the wider registers, whose
  // three-operand instructions spare the copies the cell step needs (the
  // same operations, so the same bits).
  template <bool Wide>
  [[gnu::always_inline]] inline void follow_run(Node h, Node l);
  // The n crossings of the run finished into x_, y_ and handed on.
  template <bool Wide>
  void hand_on(int n, bool first);
#if defined(__GNUC__) && defined(__x86_64__)
  __attribute__((target("avx2"))) void follow_wide(Node h, Node l) { follow_run<true>(h, l); }
#endif

  float value(Node n) const {
    return g_.z[static_cast<std::size_t>(n.i) * static_cast<std::size_t>(g_.ny) +
                static_cast<std::size_t>(n.j)];
  }

  const ContourGrid &g_;
  std::uint64_t *pairs_;  // the east pairs not crossed yet
  int words_;
  ContourSink sink_;
  CrossingRun run_{};  // the crossings not yet handed on
  float x_[kRunRoom], y_[kRunRoom];  // and finished
};

template <bool Wide>
void Tracer::hand_on(int n, bool first) {
#if defined(__GNUC__) && defined(__x86_64__)
  if constexpr (Wide) {
    finish_wide(run_, n, g_.level, x_, y_);
  } else
#endif
  {
    finish_plain(run_, n, g_.level, x_, y_);
  }
  sink_(x_, y_, n, first);
}

template <bool Wide>
inline void Tracer::follow_run(Node h, Node l) {
  const int nx = g_.nx, ny = g_.ny;
  const auto corner = [&](Node q) {
    return Corner{g_.x[q.i], g_.y[q.j], value(q)};
  };
  // The walk in locals: the crossings are stored as floats, and the
  // compiler would have to read every float field again after each store.
  Walk w{g_.x + l.i, g_.y + l.j, g_.z + (static_cast<std::ptrdiff_t>(l.i) * ny + l.j),
         g_.x, g_.x + (nx - 1), g_.y, g_.y + (ny - 1), g_.z, pairs_, words_, ny, g_.level,
         corner(h), corner(l), run_.v};
  int dir = -1;
  for (int k = 0; k < 4; ++k)
    if (h.i - l.i == kStepI[k] && h.j - l.j == kStepJ[k]) dir = k;
  bool first = true;
  // A line crosses each grid edge and each half-diagonal at most once
  // (besides its first crossing again when it closes): fewer than 2 nx ny
  // edges and 4 nx ny half-diagonals, handed on in runs of kRun crossings
  // at least. The bound only guards the loop and never cuts a line.
  const long long runs = (6LL * nx * ny + 1) / kRun + 1;
  const float *const full = run_.v + kRun;
  for (long long run = 0;;) {
    if (w.next >= full) {
      hand_on<Wide>(static_cast<int>(w.next - run_.v), first);
      w.next = run_.v;
      first = false;
      if (++run > runs) break;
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
  if (w.next != run_.v) hand_on<Wide>(static_cast<int>(w.next - run_.v), first);
}

void Tracer::follow(Node h, Node l) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (qqsimd() >= kSimdAvx2) {
    follow_wide(h, l);
    return;
  }
#endif
  follow_run<false>(h, l);
}

// The pairs H = (i, j), L = (i - 1, j) of the interior rows where a line
// may start (H above the level, L at or below), found column by column
// over the contiguous values of each column and kept as one bit per pair in
// rows of j, so that the interior scan visits them in its own order (row by
// row, i upwards) and skips every pair that cannot start a line.
//
// These are all the east pairs a line can cross inside the grid. The line
// following clears the bit of each east pair it crosses, and a line ends
// where it finds the bit clear: there it has come back to its start. The
// bits of the bottom row are all set, so that a line that crosses the
// grid's edge there goes on (no line starts from them); one at an east
// pair of the top row has left the grid before its bit is looked at.
//
// The scan also keeps which points of the border are above the level, so
// that the lines touching the border are found from these bits as well.
class StartPairs {
 public:
  // False when there is no memory.
  bool find(const ContourGrid &g);
  // The rows of pair bits (empty for a grid of one column, which has no
  // east pairs), and the words of each row.
  std::uint64_t *rows() { return bits_.data(); }
  int words() const { return words_; }
  // Whether find kept the border's bits (it does for grids with interior
  // rows).
  bool has_border() const { return !border_.empty(); }
  // Calls start(h, l) for every pair of the border where a line starts
  // (H above, L at or below), in start order: the bottom row left to right,
  // the right column upwards, the top row right to left, the left column
  // downwards.
  template <typename Start>
  void border(Start start) const;
  // Calls visit(i, j) for every interior pair in start order whose bit is
  // still set when its turn comes (visit may clear bits).
  template <typename Visit>
  void each(Visit visit);

 private:
  // find's pass over the columns (grids with interior rows): columns holds
  // the above bits of two columns and the mask of the interior rows. Wide:
  // the compares of AVX2.
  template <bool Wide>
  void scan(const ContourGrid &g, std::uint64_t *columns);

  std::vector<std::uint64_t> bits_;  // ny rows of words_ words
  // The above bits of the bottom and the top row (words_ words each), then
  // of the left and the right column ((ny + 63) / 64 words each).
  std::vector<std::uint64_t> border_;
  int words_ = 0, nx_ = 0, ny_ = 0;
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

bool StartPairs::find(const ContourGrid &g) {
  const int nx = g.nx, ny = g.ny;
  nx_ = nx;
  ny_ = ny;
  words_ = (nx + 63) / 64;
  if (nx < 2) return true;  // no east pair
  const int column_words = (ny + 63) / 64;
  std::vector<std::uint64_t> columns;
  try {
    bits_.assign(static_cast<std::size_t>(ny) * static_cast<std::size_t>(words_), 0u);
    if (ny >= 3) {
      columns.assign(3 * static_cast<std::size_t>(column_words), 0u);
      border_.assign(2 * static_cast<std::size_t>(words_) + 2 * static_cast<std::size_t>(column_words), 0u);
    }
  } catch (const std::bad_alloc &) {
    return false;
  }
  // The bottom row: every east pair there is open.
  std::fill_n(bits_.begin(), words_, ~std::uint64_t{0});
  if (ny < 3) return true;  // no interior row
#if defined(__GNUC__) && defined(__x86_64__)
  if (wide_compares()) {
    scan<true>(g, columns.data());
    return true;
  }
#endif
  scan<false>(g, columns.data());
  return true;
}

template <bool Wide>
void StartPairs::scan(const ContourGrid &g, std::uint64_t *columns) {
  const int nx = nx_, ny = ny_;
  const int column_words = (ny + 63) / 64;
  const auto above = [&](const float *v, std::uint64_t *bits) {
#if defined(__GNUC__) && defined(__x86_64__)
    if constexpr (Wide) {
      above_bits_wide(v, ny, g.level, bits);
      return;
    }
#endif
    above_bits_plain(v, ny, g.level, bits);
  };
  std::uint64_t *lo = columns, *hi = lo + column_words, *inner = hi + column_words;
  // The interior rows: not the bottom row (j = 0), nor the top (j = ny - 1).
  std::fill_n(inner, column_words, ~std::uint64_t{0});
  inner[0] &= ~std::uint64_t{1};
  inner[(ny - 1) / 64] &= ~(std::uint64_t{1} << ((ny - 1) % 64));
  std::uint64_t *bottom = border_.data(), *top = bottom + words_;
  std::uint64_t *left = top + words_, *right = left + column_words;
  const int top_word = (ny - 1) / 64, top_bit = (ny - 1) % 64;
  // The border points of column i among its above bits c, gathered a word
  // at a time.
  std::uint64_t bottom_bits = 0, top_bits = 0;
  const auto keep_border = [&](int i, const std::uint64_t *c) {
    bottom_bits |= (c[0] & 1u) << (i % 64);
    top_bits |= (c[top_word] >> top_bit & 1u) << (i % 64);
    if (i % 64 == 63 || i == nx - 1) {
      bottom[i / 64] = bottom_bits;
      top[i / 64] = top_bits;
      bottom_bits = top_bits = 0;
    }
  };
  above(g.z, lo);
  keep_border(0, lo);
  std::copy(lo, lo + column_words, left);
  const std::size_t words = static_cast<std::size_t>(words_);
  for (int i = 1; i < nx; ++i) {
    above(g.z + static_cast<std::size_t>(i) * static_cast<std::size_t>(ny), hi);
    keep_border(i, hi);
    std::uint64_t *const column = bits_.data() + i / 64;  // word i / 64 of row 0
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    for (int w = 0; w < column_words; ++w) {
      for (std::uint64_t pairs = hi[w] & ~lo[w] & inner[w]; pairs != 0; pairs &= pairs - 1) {
        const auto j = static_cast<std::size_t>(w * 64 + std::countr_zero(pairs));
        column[j * words] |= bit;
      }
    }
    std::swap(lo, hi);
  }
  std::copy(lo, lo + column_words, right);
}

// Calls f(k) for the bits k = 1 .. n - 1 of b (n bits, zero beyond) that
// are set where bit k - 1 is not, k upwards.
template <typename F>
void rising_bits(const std::uint64_t *b, int n, F f) {
  const int words = (n + 63) / 64;
  for (int w = 0; w < words; ++w) {
    const std::uint64_t below = b[w] << 1 | (w > 0 ? b[w - 1] >> 63 : std::uint64_t{1});
    for (std::uint64_t c = b[w] & ~below; c != 0; c &= c - 1) f(w * 64 + std::countr_zero(c));
  }
}

// Calls f(k) for the bits k = n - 2 .. 0 of b (n bits) that are set where
// bit k + 1 is not, k downwards.
template <typename F>
void falling_bits(const std::uint64_t *b, int n, F f) {
  const int words = (n + 63) / 64;
  for (int w = words - 1; w >= 0; --w) {
    const std::uint64_t above = b[w] >> 1 | (w + 1 < words ? b[w + 1] << 63 : 0);
    std::uint64_t c = b[w] & ~above;
    if (w == (n - 1) / 64) c &= ~(std::uint64_t{1} << ((n - 1) % 64));  // k = n - 1 has no k + 1
    while (c != 0) {
      const int k = 63 - std::countl_zero(c);
      c &= ~(std::uint64_t{1} << k);
      f(w * 64 + k);
    }
  }
}

template <typename Start>
void StartPairs::border(Start start) const {
  const int nx = nx_, ny = ny_;
  const std::uint64_t *bottom = border_.data(), *top = bottom + words_;
  const std::uint64_t *left = top + words_, *right = left + (ny + 63) / 64;
  rising_bits(bottom, nx, [&](int i) { start(Node{i, 0}, Node{i - 1, 0}); });
  rising_bits(right, ny, [&](int j) { start(Node{nx - 1, j}, Node{nx - 1, j - 1}); });
  falling_bits(top, nx, [&](int i) { start(Node{i, ny - 1}, Node{i + 1, ny - 1}); });
  falling_bits(left, ny, [&](int j) { start(Node{0, j}, Node{0, j + 1}); });
}

// Bit k of the result is set when words[k] is not 0, for k < n <= 64.
std::uint64_t held_words(const std::uint64_t *words, int n) {
  std::uint64_t held = 0;
  for (int k = 0; k < n; ++k) held |= static_cast<std::uint64_t>(words[k] != 0) << k;
  return held;
}

#if defined(__GNUC__) && defined(__x86_64__)
// held_words four words at a time.
__attribute__((target("avx2"))) std::uint64_t held_words_wide(const std::uint64_t *words, int n) {
  std::uint64_t held = 0;
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(words + k));
    const int empty = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(v, _mm256_setzero_si256())));
    held |= static_cast<std::uint64_t>(~empty & 15) << k;
  }
  for (; k < n; ++k) held |= static_cast<std::uint64_t>(words[k] != 0) << k;
  return held;
}
#endif

template <typename Visit>
void StartPairs::each(Visit visit) {
  if (bits_.empty()) return;
  // In locals: visit may change any memory, as far as the compiler knows.
  const std::size_t words = static_cast<std::size_t>(words_);
  const std::uint64_t *const rows = bits_.data();
  const bool wide = qqsimd() >= kSimdAvx2 && wide_compares();
  // The words of the interior rows, one after the other: many are empty,
  // so the words that hold bits are found 64 at a time first. Visits only
  // clear bits, so a word found empty stays so.
  const std::size_t end = static_cast<std::size_t>(ny_ - 1) * words;
  int j = 1;
  std::size_t row_end = 2 * words;  // where the words of row j end
  for (std::size_t block = words; block < end; block += 64) {
    const int n = static_cast<int>(std::min<std::size_t>(64, end - block));
#if defined(__GNUC__) && defined(__x86_64__)
    std::uint64_t held = wide ? held_words_wide(rows + block, n) : held_words(rows + block, n);
#else
    std::uint64_t held = held_words(rows + block, n);
#endif
    for (; held != 0; held &= held - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(held));
      for (; at >= row_end; row_end += words) ++j;
      const int w = static_cast<int>(at - (row_end - words));
      // The word is read again after each visit: the line just followed
      // has cleared the bits of the pairs it crossed.
      std::uint64_t past = 0;  // the bits visited already
      for (std::uint64_t b = rows[at]; b != 0; b = rows[at] & ~past) {
        const int k = std::countr_zero(b);
        past = k == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << k) - 1;
        visit(w * 64 + k, j);
      }
    }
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
  StartPairs pairs;
  if (!pairs.find(g)) {
    warnin(53);
    return false;
  }
  Tracer t(g, pairs.rows(), pairs.words(), sink);
  const int nx = g.nx, ny = g.ny;
  // The border, counter-clockwise: lines that touch it start at their end.
  if (pairs.has_border()) {
    pairs.border([&](Node h, Node l) { t.follow(h, l); });
  } else {
    for (int i = 1; i < nx; ++i) t.start({i, 0}, {i - 1, 0});
    for (int j = 1; j < ny; ++j) t.start({nx - 1, j}, {nx - 1, j - 1});
    for (int i = nx - 2; i >= 0; --i) t.start({i, ny - 1}, {i + 1, ny - 1});
    for (int j = ny - 2; j >= 0; --j) t.start({0, j}, {0, j + 1});
  }
  // Closed lines, at an edge that no line has crossed yet: the pairs that
  // qualify (found above and below the level already), row by row, as the
  // lines before have left them.
  pairs.each([&](int i, int j) { t.follow({i, j}, {i - 1, j}); });
  return true;
}
