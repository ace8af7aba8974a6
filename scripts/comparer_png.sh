#!/bin/sh
# Compares the time of a PNG export with two other ways of drawing the same picture:
#   - rsvg-convert rasterising our own SVG export of the document;
#   - Graphviz neato -n2 -Tpng drawing the same boxes, labels and lines at the same resolution
#     (positions taken from orvanne-outil info, one pixel to a point).
# The document is a balanced functional tree of 259 missions (6 children a mission).
#
#   scripts/comparer_png.sh [BUILD] [RUNS]
#
# BUILD is the build folder (build by default), RUNS the number of runs of each command (10).
# The comparison is skipped, with a message, when rsvg-convert or neato is not installed.
set -eu

ICI=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:-$ICI/../build}
RUNS=${2:-10}
OUTIL=$BUILD/orvanne-outil

for programme in rsvg-convert neato python3; do
    if ! command -v "$programme" >/dev/null 2>&1; then
        echo "comparer_png: $programme n'est pas installé, comparaison ignorée." >&2
        exit 0
    fi
done
[ -x "$OUTIL" ] || { echo "comparer_png: $OUTIL introuvable (construire orvanne-outil d'abord)." >&2; exit 1; }

DOSSIER=$(mktemp -d)
trap 'rm -rf "$DOSSIER"' EXIT
export QT_QPA_PLATFORM=offscreen

# The tree, as the suite writes it: Windows-1252, CR LF, every tag on its own line.
python3 - "$DOSSIER/arbre.abf" <<'EOF'
import sys
lignes = ["<ABF VERSION=2>", "<TITLE>", "<LBF>", "Arbre de comparaison", "<!LBF>", "<REF>", "CMP-01",
          "<!REF>", "<REV>", "A", "<!REV>", "<!TITLE>", "<PARAM>", "<HAUMIS=3>", "<LARMIS=150>",
          "<COPIE=Faux>", "<!PARAM>", "<BODY>"]
numeros, niveaux = ["0"], [1]
for i in range(1, 259):
    parent, rang = (i - 1) // 6, (i - 1) % 6 + 1
    p = numeros[parent]
    numeros.append(("" if p == "0" else p + ".") + str(rang))
    niveaux.append(niveaux[parent] + 1)
for i, (n, c) in enumerate(zip(numeros, niveaux)):
    lignes += ["<ID NUM=%s COL=%d COLC=%d COLF=%d>" % (n, c, [0, 255, 32768, 8388608][i % 4],
               [16777215, 12648447, 14737632, 13434828][i % 4]), "<LIB>", "Mission %s" % n, "<!LIB>", "<!ID>"]
lignes += ["<!BODY>", "<!ABF>"]
open(sys.argv[1], "wb").write(("\r\n".join(lignes) + "\r\n").encode("cp1252"))
EOF

"$OUTIL" exporter "$DOSSIER/arbre.abf" "$DOSSIER/arbre.svg"
"$OUTIL" exporter "$DOSSIER/arbre.abf" "$DOSSIER/arbre.png"
"$OUTIL" info "$DOSSIER/arbre.abf" > "$DOSSIER/arbre.json"

# The same boxes, labels and connectors for neato, at the size of our PNG.
python3 - "$DOSSIER/arbre.json" "$DOSSIER/arbre.png" "$DOSSIER/arbre.dot" <<'EOF'
import json, struct, sys
a = json.load(open(sys.argv[1]))
with open(sys.argv[2], "rb") as f:
    f.read(16)
    largeur, hauteur = struct.unpack(">II", f.read(8))
w, h, gx = a["lLargeurMission"], a["lHauteurMission"], a["lEntreMissionsX"]
m = a["tMissions"]
x0 = min(e["lX"] for e in m) - w / 2
y0 = min(e["lY"] for e in m) - h
def pos(x, y):  # points, y upwards
    return "%.1f,%.1f" % (x - x0, hauteur - (y - y0))
def couleur(v):
    return "#%02x%02x%02x" % (v & 255, (v >> 8) & 255, (v >> 16) & 255)
out = ["digraph G {", 'graph [dpi=72, splines=line, bb="0,0,%d,%d"];' % (largeur, hauteur),
       'node [shape=box, fixedsize=true, fontname="Liberation Sans", fontsize=10];']
for i, e in enumerate(m, 1):
    out.append('n%d [pos="%s", width=%.3f, height=%.3f, label="%s\\n%s", color="%s", style=filled, fillcolor="%s"];'
               % (i, pos(e["lX"] + w / 2, e["lY"]), w / 72, h / 72, e["strLibelle"], e["strNumero"],
                  couleur(e["lCouleurContour"]), couleur(e["lCouleurFond"])))
for i, e in enumerate(m, 1):
    if e["lParent"]:
        p = m[e["lParent"] - 1]
        out.append('n%d -> n%d [arrowhead=none, pos="%s %s %s %s"];' % (
            e["lParent"], i, pos(p["lX"] + w, p["lY"]), pos(p["lX"] + w + gx / 2, p["lY"]),
            pos(p["lX"] + w + gx / 2, e["lY"]), pos(e["lX"], e["lY"])))
out.append("}")
open(sys.argv[3], "w").write("\n".join(out) + "\n")
EOF

# The mean wall time of RUNS runs of a command, in milliseconds.
chronometrer() {
    python3 - "$RUNS" "$@" <<'EOF'
import subprocess, sys, time
runs, cmd = int(sys.argv[1]), sys.argv[2:]
subprocess.run(cmd, check=True)  # warm-up
t = []
for _ in range(runs):
    d = time.perf_counter()
    subprocess.run(cmd, check=True)
    t.append(time.perf_counter() - d)
t.sort()
print("%.1f" % (1000 * t[len(t) // 2]))
EOF
}

taille=$(python3 -c "import struct,sys; f=open(sys.argv[1],'rb'); f.read(16); print('%d x %d' % struct.unpack('>II', f.read(8)))" "$DOSSIER/arbre.png")
echo "Arbre de 259 missions, image $taille pixels, médiane de $RUNS exécutions :"
t_nous=$(chronometrer "$OUTIL" exporter "$DOSSIER/arbre.abf" "$DOSSIER/sortie.png")
t_rsvg=$(chronometrer rsvg-convert "$DOSSIER/arbre.svg" -o "$DOSSIER/rsvg.png")
t_neato=$(chronometrer neato -n2 -Tpng "$DOSSIER/arbre.dot" -o "$DOSSIER/neato.png")
python3 - "$t_nous" "$t_rsvg" "$t_neato" <<'EOF'
import sys
nous, rsvg, neato = map(float, sys.argv[1:])
print("  orvanne-outil exporter .png : %7.1f ms" % nous)
print("  rsvg-convert (notre SVG)    : %7.1f ms   rapport %.2f" % (rsvg, nous / rsvg))
print("  neato -n2 -Tpng             : %7.1f ms   rapport %.2f" % (neato, nous / neato))
EOF
