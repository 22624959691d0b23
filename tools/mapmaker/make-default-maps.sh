#!/usr/bin/env bash
# Regenerates the bundled map set (data/MAPS and data/MAPLISTS/MAPLIST.ZOL) from Debian's public
# geographic data: GMT with the GSHHG shorelines, borders and rivers, and the place names of
# libgweather. Needs: gmt gmt-gshhg-low gmt-gshhg-high libgweather-4-common python3, and a built
# mapmaker (scripts/build). The station itself and its tests need none of this.
#
#   tools/mapmaker/make-default-maps.sh [BUILD_DIR] [DATA_DIR]
#
# With REGION set to one of USA CEN WES NW SE NEA EAS MID it makes that regional list
# (MAPLIST.<REGION>, map files named after the region) instead of the default set.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
data=${2:-$top/data}
maker=$build/tools/mapmaker
[ -x "$maker" ] || { echo "build the mapmaker first: scripts/build" >&2; exit 1; }
command -v gmt >/dev/null || { echo "apt-get install gmt gmt-gshhg-low gmt-gshhg-high" >&2; exit 1; }
locations=/usr/share/libgweather-4/Locations.xml
[ -f "$locations" ] || { echo "apt-get install libgweather-4-common" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$data/MAPS" "$data/MAPLISTS"
# GMT leaves its history and settings files in the folder it runs in: it runs in the scratch
# folder, with the paths given made absolute first.
maker=$(cd "$(dirname "$maker")" && pwd)/mapmaker
data=$(cd "$data" && pwd)
cd "$work"

# Polylines: shorelines (level 1), lake shores (level 2), national and state borders, rivers.
gmt coast -Rd -Dl -W1/thin -M >"$work/coast_l.txt"
gmt coast -Rd -Dl -W2/thin -M >"$work/lakes_l.txt"
gmt coast -Rd -Dl -N1 -M >"$work/borders_l.txt"
gmt coast -Rd -Dl -I1 -M >"$work/rivers_l.txt"
gmt coast -Rd -Dh -W1/thin -M >"$work/coast_h.txt"
gmt coast -Rd -Dh -W2/thin -M >"$work/lakes_h.txt"
gmt coast -Rd -Dh -N1 -M >"$work/borders_h.txt"
gmt coast -Rd -Dh -N2 -M >"$work/states_h.txt"
gmt coast -Rd -Di -N2 -M >"$work/states_i.txt"
gmt coast -Rd -Dh -I1 -I2 -M >"$work/rivers_h.txt"

# Places: latitude, longitude (east positive), rank and name. Rank 1: national capitals;
# rank 2: the principal cities of the time-zone table; rank 3: the other places.
python3 - "$locations" /usr/share/zoneinfo/zone1970.tab >"$work/places.tsv" <<'PY'
import re, sys
places = []
text = open(sys.argv[1], encoding="utf-8").read()
# Weather stations (mostly airfields) by the degree cell they lie in.
airfields = {}
for m in re.finditer(r"<location>(.*?)</location>", text, re.S):
    body = m.group(1)
    name = re.search(r"<name>([^<]+)</name>", body)
    coord = re.search(r"<coordinates>\s*([-\d.]+)\s+([-\d.]+)\s*</coordinates>", body)
    if name and coord:
        lat, lon = float(coord.group(1)), float(coord.group(2))
        airfields.setdefault((int(lat // 1), int(lon // 1)), []).append((lat, lon, name.group(1)))

def weight(name, lat, lon):
    # Large cities give their name to the airfields around them, the largest to an
    # international airport: such a city outranks its suburbs.
    w = 0
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            for alat, alon, aname in airfields.get((int(lat // 1) + dy, int(lon // 1) + dx), []):
                if abs(alat - lat) < 0.5 and abs(alon - lon) < 0.6 and name in aname:
                    w += 10 if "International" in aname else 1
    return w

for m in re.finditer(r"<city>(.*?)</city>", text, re.S):
    body = m.group(1)
    name = re.search(r"<_?name[^>]*>([^<]+)</_?name>", body)
    coord = re.search(r"<coordinates>\s*([-\d.]+)\s+([-\d.]+)\s*</coordinates>", body)
    if name and coord:
        rank = 1 if "capital of" in body else 3
        lat, lon, n = float(coord.group(1)), float(coord.group(2)), name.group(1).strip()
        places.append([lat, lon, rank, n, weight(n, lat, lon)])

def dms(t):
    sign = -1 if t[0] == "-" else 1
    t = t[1:]
    d, rest = (t[:2], t[2:]) if len(t) in (4, 6) else (t[:3], t[3:])
    v = int(d) + int(rest[:2]) / 60 + (int(rest[2:4]) / 3600 if len(rest) > 2 else 0)
    return sign * v

for line in open(sys.argv[2], encoding="utf-8"):
    if line.startswith("#"):
        continue
    f = line.rstrip("\n").split("\t")
    m = re.match(r"([+-]\d+)([+-]\d+)$", f[1])
    if not m:
        continue
    lat, lon = dms(m.group(1)), dms(m.group(2))
    parts = f[2].split("/")
    name = parts[-1].replace("_", " ")
    # Zones of three parts (America/Indiana/Vincennes) are named after small local towns.
    rank = 2 if len(parts) == 2 else 3
    for p in places:
        if p[3] == name and abs(p[0] - lat) < 1 and abs(p[1] - lon) < 1:
            p[2] = min(p[2], rank)
            break
    else:
        places.append([lat, lon, rank, name, 0])

# Within a rank, cities that name airfields come first, then places with many neighbours (the
# hubs of populated areas).
cells = {}
for p in places:
    cells.setdefault((int(p[0] // 1), int(p[1] // 1)), []).append(p)
def neighbours(p):
    n = 0
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            for q in cells.get((int(p[0] // 1) + dy, int(p[1] // 1) + dx), []):
                if abs(q[0] - p[0]) < 1 and abs(q[1] - p[1]) < 1.3:
                    n += 1
    return n
places.sort(key=lambda p: (p[2], -p[4], -neighbours(p), p[3]))
for lat, lon, rank, name, _ in places:
    print(f"{lat:.5f}\t{lon:.5f}\t{rank}\t{name}")
PY

layers=(--layer "3:coarse:$work/coast_l.txt" --layer "3:coarse:$work/lakes_l.txt"
        --layer "6:coarse:$work/borders_l.txt" --layer "3:coarse:$work/rivers_l.txt"
        --layer "3:fine:$work/coast_h.txt" --layer "3:fine:$work/lakes_h.txt"
        --layer "6:fine:$work/borders_h.txt" --layer "6:fine:$work/states_h.txt"
        --layer "3:fine:$work/rivers_h.txt")

# Regions as north, south, west, east (west positive longitudes).
declare -A regions=(
    [USA]="50,24,125,66" [CEN]="49,25,105,88" [WES]="49,31,125,109" [NW]="49,42,125,104"
    [SE]="36.5,24,92,75" [NEA]="47.5,41,80,66.5" [EAS]="42,35,86,72" [MID]="45,36,96,80"
)

region=${REGION:-}
if [ -z "$region" ]; then
    "$maker" --out "$data" --ext ZOL --home 39,80,512 \
        --title "Default maps: world, continents and regions, made by mapmaker." \
        "${layers[@]}" --places "$work/places.tsv" --world WORLD \
        --map NAMERICA,45,95,2048 --map SAMERICA,-20,60,2048 --map EUROPE,52,-15,2048 \
        --map AFRICA,3,-20,2048 --map MIDEAST,35,-55,2048 --map EASTASIA,35,-115,2048 \
        --map SOUTHASI,20,-85,2048 --map AUSTRALI,-25,-135,2048 \
        --tiles 1024,16,6,R --tiles 512,24,6,R --tiles 256,34,8,R \
        --region 50,24,125,66 --tiles 128,36,6,U --tiles 64,42,4,U
else
    bounds=${regions[$region]:?"REGION must be one of ${!regions[*]}"}
    IFS=, read -r n s w e <<<"$bounds"
    lat=$(python3 -c "print(round(($n+$s)/2,2))")
    lon=$(python3 -c "print(round(($w+$e)/2,2))")
    "$maker" --out "$data" --ext "$region" --home "$lat,$lon,512" \
        --title "Regional maps ($region), made by mapmaker." \
        "${layers[@]}" --places "$work/places.tsv" --world WORLD --map NAMERICA,45,95,2048 \
        --region "$bounds" --tiles 512,10,4,"$region" --tiles 256,25,4,"$region" \
        --tiles 128,45,3,"$region" --tiles 64,50,2,"$region" --tiles 32,30,2,"$region"
fi
