#!/usr/bin/python3
"""Writes the library's map data files from Debian's shoreline packages.

Sources (read with python3-netcdf4):
  gmt-gshhg-low  /usr/share/gmt-gshhg/binned_GSHHS_{c,l,i}.nc  shorelines
                 /usr/share/gmt-gshhg/binned_border_l.nc        national borders
  gmt-dcw        /usr/share/gmt-dcw/dcw-gmt.nc                  European countries

Written into OUTDIR:
  bdta1.dat      continents as polygons (numbers 1 ANTA, 2 AFRI, 3 ASIA,
                 4 AUST, 5 EURO, 6 NORT, 7 SOUT, 8 lakes), polygon form
  bdta2.dat      32 European countries as polygons (numbers 1 to 32)
  bdta3..9.dat   coastlines of ASIA, AUST, EURO, NORT, SOUT, AFRI, ANTA
  bdta10..15.dat national borders of AUST, EURO, NORT, AFRI, SOUT, the rest
  gshhs_l.b      shorelines, low resolution (from binned_GSHHS_l)
  gshhs_i.b      shorelines, intermediate resolution (from binned_GSHHS_i)

The high and full resolutions (gshhs_h.b, gshhs_f.b) are not in these
packages and are not written.

All files are big-endian 32-bit integers. Outline files hold coordinates
in thousandths of a degree offset to positive (longitude + 180, latitude +
90) and codes: line form -3000 move, -2000 draw, -9000 end; polygon form
N*1000 followed by -2000 starts polygon N, -9000 ends the file. Files are
padded to whole blocks of 20 values.

Usage: mapgen.py OUTDIR
"""

import math
import os
import struct
import sys

import netCDF4
import numpy as np

GSHHG = "/usr/share/gmt-gshhg"
DCW = "/usr/share/gmt-dcw/dcw-gmt.nc"

# Polygon numbers of file 1 and the continent codes used below.
ANTA, AFRI, ASIA, AUST, EURO, NORT, SOUT, LAKE = range(1, 9)

# The 32 European countries of file 2, numbered in this order.
EUROPE = ["AL", "AT", "BE", "BG", "CH", "CZ", "DE", "DK", "ES", "FI", "FR", "GB", "GR", "HU",
          "IE", "IS", "IT", "LU", "NL", "NO", "PL", "PT", "RO", "SE", "SK", "SI", "HR", "RS",
          "BA", "UA", "BY", "LT"]

POLY_CAP = 2000  # points of one polygon the library can hold


# ---------------------------------------------------------------- reading

def read_binned(path):
    """Polylines of a binned GSHHG file: a list of (id, level, ant, points),
    points in degrees with longitudes continuous. Segments of one polygon
    are joined where one ends on the bin edge where the next begins."""
    d = netCDF4.Dataset(path)
    d.set_auto_maskandscale(False)
    size = int(d["Bin_size_in_minutes"][0]) / 60.0
    ncol = int(d["N_bins_in_360_longitude_range"][0])
    first_seg = d["Id_of_first_segment_in_a_bin"][:].astype(np.int64)
    nseg_bin = d["N_segments_in_a_bin"][:].astype(np.int64)
    if "Embedded_npts_levels_exit_entry_for_a_segment" in d.variables:
        info = d["Embedded_npts_levels_exit_entry_for_a_segment"][:].astype(np.int64)
    else:  # the border files keep count and level apart
        info = (d["N_points_for_a_segment"][:].astype(np.int64) << 9) | \
            (d["Hierarchial_level_of_a_segment"][:].astype(np.int64) << 6)
    first_pt = d["Id_of_first_point_in_a_segment"][:].astype(np.int64)
    ids = d["Id_of_GSHHS_ID"][:].astype(np.int64) if "Id_of_GSHHS_ID" in d.variables else None
    ant = d["Embedded_ANT_flag"][:].astype(np.int64) if "Embedded_ANT_flag" in d.variables \
        else np.zeros(len(info), np.int64)
    rlon = (d["Relative_longitude_from_SW_corner_of_bin"][:].astype(np.int64) & 0xFFFF)
    rlat = (d["Relative_latitude_from_SW_corner_of_bin"][:].astype(np.int64) & 0xFFFF)
    segs = []
    for b in range(len(first_seg)):
        row, col = divmod(b, ncol)
        west = col * size
        south = 90.0 - (row + 1) * size
        for s in range(first_seg[b], first_seg[b] + nseg_bin[b]):
            v = int(info[s])
            n = v >> 9
            level = (v >> 6) & 7
            p0 = first_pt[s]
            lon = west + rlon[p0:p0 + n] * (size / 65535.0)
            lat = south + rlat[p0:p0 + n] * (size / 65535.0)
            pid = int(ids[s]) if ids is not None else -1
            segs.append((pid, level, int(ant[s]), list(zip(lon.tolist(), lat.tolist()))))
    d.close()
    return join_segments(segs)


def _key(p):
    return (round(p[0] % 360.0, 4), round(p[1], 4))


def join_segments(segs):
    """Joins segments of one polygon id end to start."""
    by_id = {}
    for s in segs:
        by_id.setdefault((s[0], s[1], s[2]), []).append(s[3])
    out = []
    for (pid, level, ant), parts in by_id.items():
        if pid < 0:
            out.extend((pid, level, ant, p) for p in parts)
            continue
        starts = {}
        for i, p in enumerate(parts):
            starts.setdefault(_key(p[0]), []).append(i)
        used = [False] * len(parts)
        for i in range(len(parts)):
            if used[i]:
                continue
            used[i] = True
            line = list(parts[i])
            while True:
                nxt = None
                for j in starts.get(_key(line[-1]), []):
                    if not used[j]:
                        nxt = j
                        break
                if nxt is None:
                    break
                used[nxt] = True
                line.extend(parts[nxt][1:])
            out.append((pid, level, ant, unwrap(line)))
    return out


def unwrap(points):
    """Longitudes made continuous (no step above 180 degrees)."""
    res = []
    prev = None
    for lon, lat in points:
        if prev is not None:
            while lon - prev > 180.0:
                lon -= 360.0
            while lon - prev < -180.0:
                lon += 360.0
        res.append((lon, lat))
        prev = lon
    return res


def read_dcw(code):
    """Outer polygons of one DCW country."""
    d = netCDF4.Dataset(DCW)
    d.set_auto_maskandscale(False)
    vlon, vlat = d[code + "_lon"], d[code + "_lat"]
    lon = vlon[:].astype(np.int64)
    lat = vlat[:].astype(np.int64)
    lo0, lof = float(vlon.getncattr("min")), float(vlon.getncattr("scale"))
    la0, laf = float(vlat.getncattr("min")), float(vlat.getncattr("scale"))
    polys, cur, hole = [], [], False
    for a, b in zip(lon.tolist(), lat.tolist()):
        if a == 65535:  # a new part starts; its flag tells a hole
            if cur and not hole:
                polys.append(cur)
            cur, hole = [], b != 0
            continue
        x = lo0 + a / lof
        if x > 180.0:
            x -= 360.0
        cur.append((x, la0 + b / laf))
    if cur and not hole:
        polys.append(cur)
    d.close()
    return [unwrap(p) for p in polys]


# ---------------------------------------------------------------- geometry

def simplify(points, cap, closed, tol=0.0):
    """Douglas-Peucker with tolerance tol (degrees), made larger where more
    than cap points would stay."""
    if len(points) <= 3 or (len(points) <= cap and tol <= 0.0):
        return points
    arr = np.asarray(points, dtype=float)

    def keep_mask(tol):
        keep = np.zeros(len(arr), bool)
        keep[0] = keep[-1] = True
        stack = [(0, len(arr) - 1)]
        while stack:
            i, j = stack.pop()
            if j <= i + 1:
                continue
            a, b = arr[i], arr[j]
            seg = arr[i + 1:j]
            dx, dy = b - a
            norm = math.hypot(dx, dy)
            if norm == 0.0:
                dist = np.hypot(seg[:, 0] - a[0], seg[:, 1] - a[1])
            else:
                dist = np.abs(dx * (seg[:, 1] - a[1]) - dy * (seg[:, 0] - a[0])) / norm
            k = int(np.argmax(dist))
            if dist[k] > tol:
                m = i + 1 + k
                keep[m] = True
                stack.append((i, m))
                stack.append((m, j))
        return keep

    if tol > 0.0:
        best = keep_mask(tol)
        if best.sum() <= cap:
            return [tuple(p) for p in arr[best]]
    lo, hi = tol, 10.0
    best = keep_mask(hi)
    for _ in range(24):
        mid = (lo + hi) / 2.0
        k = keep_mask(mid)
        if k.sum() <= cap:
            best, hi = k, mid
        else:
            lo = mid
    return [tuple(p) for p in arr[best]]


def clip_half(poly, x, keep_below):
    """Sutherland-Hodgman clip of a closed polygon at the meridian x."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        pin = p[0] <= x if keep_below else p[0] >= x
        qin = q[0] <= x if keep_below else q[0] >= x
        if pin:
            out.append(p)
        if pin != qin:
            t = (x - p[0]) / (q[0] - p[0])
            out.append((x, p[1] + t * (q[1] - p[1])))
    return out


def split_dateline(poly):
    """A closed polygon as pieces within -180..180: the parts beyond the
    date line are cut off and moved to the other side."""
    lons = [p[0] for p in poly]
    shift = -360.0 * math.floor((min(lons) + 180.0) / 360.0)
    poly = [(x + shift, y) for x, y in poly]
    if max(p[0] for p in poly) <= 180.0:
        return [poly]
    west = clip_half(poly, 180.0, True)
    east = [(x - 360.0, y) for x, y in clip_half(poly, 180.0, False)]
    return [p for p in (west, east) if len(p) >= 3]


def split_lines_dateline(line):
    """An open line in -180..180, broken where it crosses the date line."""
    out, cur = [], []
    prev = None
    for lon, lat in line:
        x = (lon + 180.0) % 360.0 - 180.0
        if prev is not None and abs(x - prev[0]) > 180.0:
            # The crossing point on both sides, so no gap opens.
            side = 180.0 if prev[0] > 0 else -180.0
            span = (x + (360.0 if side > 0 else -360.0)) - prev[0]
            t = (side - prev[0]) / span if span else 0.0
            ylat = prev[1] + t * (lat - prev[1])
            cur.append((side, ylat))
            out.append(cur)
            cur = [(-side, ylat)]
        cur.append((x, lat))
        prev = (x, lat)
    out.append(cur)
    return [c for c in out if len(c) >= 2]


def continent(lon, lat):
    """The continent code of a point, by rough boxes."""
    lon = (lon + 180.0) % 360.0 - 180.0
    if lat < -60.0:
        return ANTA
    if -170.0 <= lon <= -50.0 and lat >= 7.0 or (-75.0 <= lon <= -10.0 and lat >= 58.0):
        if lon > -82.0 and lat < 13.0 and lon < -30.0:
            return SOUT
        return NORT
    if -170.0 <= lon < -168.0 and lat > 50.0:
        return NORT
    if -95.0 <= lon <= -30.0 and lat < 13.0:
        if lon < -77.0 and lat > 7.0:
            return NORT
        return SOUT
    if -30.0 <= lon <= 52.0 and -37.0 <= lat <= 37.5 and not (lon > 32.5 and lat > 29.5):
        if lon > 35.0 and lat > 12.5:  # the Arabian peninsula
            return ASIA
        return AFRI
    if 42.0 <= lon <= 64.0 and -27.0 <= lat <= -11.0:  # Madagascar, Mascarenes
        return AFRI
    if -32.0 <= lon <= 40.0 and lat >= 35.0 and not (lon > 26.0 and lat < 42.0):
        return EURO
    if 40.0 <= lon <= 60.0 and lat >= 44.0 and lon < 55.0 + (lat - 44.0) * 0.0:
        return EURO
    if lon >= 112.0 and lat <= -9.0 or (lon >= 130.0 and lat <= 0.0):
        return AUST
    if (lon >= 160.0 or lon <= -120.0) and -50.0 <= lat <= 30.0:
        return AUST
    if lon < -30.0:
        return NORT if lat > 0 else SOUT
    return ASIA


def split_by_continent(line):
    """Runs of an open line by continent, neighbouring runs sharing a point."""
    runs = []
    cur, code = [], None
    for p in line:
        c = continent(*p)
        if code is not None and c != code:
            cur.append(p)
            runs.append((code, cur))
            cur = [cur[-2]] if len(cur) >= 2 else []
        cur.append(p)
        code = c
    if cur and code is not None:
        runs.append((code, cur))
    return [(c, r) for c, r in runs if len(r) >= 2]


# ---------------------------------------------------------------- writing

def coord(lon, lat):
    return (int(round((lon + 180.0) * 1000.0)), int(round((lat + 90.0) * 1000.0)))


def write_ints(path, values):
    values = list(values)
    values.append(-9000)
    while len(values) % 20:
        values.append(-9000)
    with open(path, "wb") as f:
        f.write(struct.pack(">%di" % len(values), *values))


def line_form(lines):
    vals = []
    for line in lines:
        pts = []
        for lon, lat in line:
            c = coord(lon, lat)
            if not pts or c != pts[-1]:
                pts.append(c)
        if len(pts) < 2:
            continue
        for i, (x, y) in enumerate(pts):
            vals += [x, y]
            if i == 0:
                vals.append(-3000)
            elif i == 1:
                vals.append(-2000)
    return vals


def polygon_form(polys):
    """polys: (number, points) sorted by number."""
    vals = []
    for number, pts in polys:
        vals += [number * 1000, -2000]
        for lon, lat in pts:
            vals += list(coord(lon, lat))
    return vals


def write_gshhs(path, lines):
    with open(path, "wb") as f:
        for rid, (level, pts) in enumerate(lines):
            lon = [int(round((x % 360.0) * 1e6)) for x, _ in pts]
            lat = [int(round(y * 1e6)) for _, y in pts]
            xs = [x for x, _ in pts]
            west, east = min(xs), max(xs)
            if west < 0.0:
                west, east = west + 360.0, east + 360.0
            head = struct.pack(">8i2h", rid, len(pts), level, int(round(west * 1e6)),
                               int(round(east * 1e6)), int(round(min(lat))),
                               int(round(max(lat))), 0, 0, 0)
            body = struct.pack(">%di" % (2 * len(pts)),
                               *[v for pair in zip(lon, lat) for v in pair])
            f.write(head + body)


# ---------------------------------------------------------------- files

def shore_lines(res):
    """Shorelines of one resolution as (level, points) lines; Antarctica's
    grounding line (level 6) is left out, its ice front counts as land."""
    out = []
    for _, level, _, pts in read_binned(os.path.join(GSHHG, "binned_GSHHS_%s.nc" % res)):
        if level == 6 or len(pts) < 2:
            continue
        out.append((min(level, 4), pts))
    return out


def continents_file(outdir):
    polys = []
    for pid, level, _, pts in read_binned(os.path.join(GSHHG, "binned_GSHHS_c.nc")):
        if level not in (1, 2) or len(pts) < 4:
            continue
        if pts[0] != pts[-1]:
            if abs(pts[0][0] - pts[-1][0]) > 1e-6 or abs(pts[0][1] - pts[-1][1]) > 1e-6:
                # Antarctica is not closed: it runs round the globe. Its
                # outline comes first and the pole closes it.
                if min(p[1] for p in pts) < -60.0 and level == 1:
                    polys.append((ANTA, antarctica(pts)))
                continue
        pts = pts[:-1] if pts[0] == pts[-1] else pts
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        area = (max(xs) - min(xs)) * (max(ys) - min(ys))
        if area < 0.5:  # small islands and lakes: no room in a world outline
            continue
        code = LAKE if level == 2 else continent((min(xs) + max(xs)) / 2.0, (min(ys) + max(ys)) / 2.0)
        if level == 1 and min(ys) < -60.0:
            code = ANTA
        for piece in split_dateline(pts):
            piece = simplify(piece + [piece[0]], POLY_CAP - 1, True)[:-1]
            if len(piece) >= 3:
                polys.append((code, piece))
    polys.sort(key=lambda p: p[0])
    write_ints(os.path.join(outdir, "bdta1.dat"), polygon_form(polys))


def antarctica(pts):
    """Antarctica as one polygon from -180 to 180, closed along the pole by
    its last two points."""
    line = [((x + 180.0) % 360.0 - 180.0, y) for x, y in pts]
    # The shoreline runs once round the pole: make it run eastwards, and
    # start it where it comes back across the date line.
    if pts[-1][0] < pts[0][0]:
        line.reverse()
    k = next((i + 1 for i in range(len(line) - 1) if line[i + 1][0] < line[i][0] - 180.0), 0)
    line = line[k:] + line[:k]
    # Both ends on the date line, at the latitude where the coast crosses it.
    (x1, y1), (x0, y0) = line[-1], line[0]
    span = x0 + 360.0 - x1
    lat = y0 if x0 <= -180.0 or span <= 0.0 else y1 + (y0 - y1) * (180.0 - x1) / span
    line = [(-180.0, lat)] + [p for p in line if p[0] > -180.0] + [(180.0, lat)]
    line = simplify(line, POLY_CAP - 2, False)
    return line + [(180.0, -90.0), (-180.0, -90.0)]


def europe_file(outdir):
    polys = []
    for number, code in enumerate(EUROPE, start=1):
        for p in read_dcw(code):
            xs = [q[0] for q in p]
            ys = [q[1] for q in p]
            if (max(xs) - min(xs)) * (max(ys) - min(ys)) < 0.05 and len(polys) and \
                    polys[-1][0] == number:
                continue  # islets of a country already drawn
            for piece in split_dateline(p):
                piece = simplify(piece + [piece[0]], POLY_CAP - 1, True, 0.02)[:-1]
                if len(piece) >= 3:
                    polys.append((number, piece))
    polys.sort(key=lambda p: p[0])
    write_ints(os.path.join(outdir, "bdta2.dat"), polygon_form(polys))


def coast_files(outdir, lines):
    files = {ASIA: 3, AUST: 4, EURO: 5, NORT: 6, SOUT: 7, AFRI: 8, ANTA: 9}
    out = {n: [] for n in files.values()}
    for level, pts in lines:
        if level != 1:
            continue
        for piece in split_lines_dateline(pts):
            for code, run in split_by_continent(piece):
                out[files.get(code, 3)].append(run)
    for n, ls in out.items():
        write_ints(os.path.join(outdir, "bdta%d.dat" % n), line_form(ls))


def border_files(outdir):
    files = {AUST: 10, EURO: 11, NORT: 12, AFRI: 13, SOUT: 14}
    out = {n: [] for n in range(10, 16)}
    for _, level, _, pts in read_binned(os.path.join(GSHHG, "binned_border_l.nc")):
        if level != 1:
            continue
        for piece in split_lines_dateline(pts):
            for code, run in split_by_continent(piece):
                out[files.get(code, 15)].append(run)
    for n, ls in out.items():
        write_ints(os.path.join(outdir, "bdta%d.dat" % n), line_form(ls))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    low = shore_lines("l")
    write_gshhs(os.path.join(outdir, "gshhs_l.b"), low)
    write_gshhs(os.path.join(outdir, "gshhs_i.b"), shore_lines("i"))
    continents_file(outdir)
    europe_file(outdir)
    coast_files(outdir, low)
    border_files(outdir)


if __name__ == "__main__":
    main()
