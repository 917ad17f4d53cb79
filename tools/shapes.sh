#!/bin/sh
# Makes the README's window-shape pictures: the same pond at four window shapes.
#   tools/shapes.sh [build/pond]
set -e
POND=${1:-build/pond}
cd "$(dirname "$0")/.."
for shape in 540x960 540x1170 720x960 1280x720; do
    "$POND" --headless --screen "$shape" --script - <<SCRIPT
set Guide int 1
set TotalCoin int 2400
set LastTime str 01/01/2026
set Ava int 2
set Ben int 1
set FishSeatsArray str 1|0|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1
wait 3s
tap Seat0
wait 1s
click Ava/Move
wait 1s
tap Seat1
wait 1s
click Ben/Move
wait 40s
screenshot docs/shape-$shape.png
SCRIPT
done
