#!/usr/bin/env python3
"""Draws the indicator icons (26 and 52 pixels, for the 96- and 192-DPI bars)
with ImageMagick, and writes them as raw icon resources: each picture an
RT_ICON image with an id of its own (icon id x 100 + n) and each icon an
RT_GROUP_ICON directory, listed in IndicatorIcons.rc. The program's own
resource file numbers its ICON images from 1; ids of our own keep the two
resource files apart when the linker merges them. The outputs are kept in
the tree; run this again only to change a picture."""
import os
import struct
import subprocess

os.chdir(os.path.dirname(os.path.abspath(__file__)))


RESOURCE_IDS = {"battery_external": 110, "battery_full": 111, "battery_high": 112,
                "battery_medium": 113, "battery_low": 114, "toolbox": 122,
                "wifi_0": 125, "wifi_1": 126, "wifi_2": 127, "wifi_3": 128, "wifi_4": 129,
                "wifi_5": 130, "wifi_none": 131}
rc_lines = []


def split_ico(name, resource_id):
    """Writes the .ico's images as name-<n>.bin and its directory as name.grp."""
    data = open(name + ".ico", "rb").read()
    _, _, count = struct.unpack_from("<HHH", data, 0)
    group = struct.pack("<HHH", 0, 1, count)
    for n in range(count):
        w, h, colors, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * n)
        image_id = resource_id * 100 + n + 1
        open("%s-%d.bin" % (name, n + 1), "wb").write(data[offset:offset + size])
        group += struct.pack("<BBBBHHIH", w, h, colors, 0, planes, bits, size, image_id)
        rc_lines.append('%d 3 "icons/%s-%d.bin"' % (image_id, name, n + 1))
    open(name + ".grp", "wb").write(group)
    rc_lines.append('%d 14 "icons/%s.grp"' % (resource_id, name))
    os.remove(name + ".ico")


def icon(name, primitives):
    """primitives: ImageMagick drawing steps on a 52x52 canvas, each a list
    of convert arguments."""
    args = ["convert", "-size", "52x52", "xc:none", "-strokewidth", "3"]
    for p in primitives:
        args += p
    subprocess.run(args + ["big.png"], check=True)
    subprocess.run(["convert", "big.png", "-resize", "26x26", "small.png"], check=True)
    subprocess.run(["convert", "small.png", "big.png", "-compress", "none", name + ".ico"], check=True)
    os.remove("big.png")
    os.remove("small.png")
    if name in RESOURCE_IDS:
        split_ico(name, RESOURCE_IDS[name])


def draw(fill, stroke, shape):
    return ["-fill", fill, "-stroke", stroke, "-draw", shape]


BATTERY = [draw("none", "white", "roundrectangle 4,14 44,38 3,3"),
           draw("white", "none", "rectangle 44,21 49,31")]

for name, bars in [("battery_full", 4), ("battery_high", 3), ("battery_medium", 2),
                   ("battery_low", 1)]:
    colour = "#7CFC00" if bars > 1 else "#FF4040"
    icon(name, BATTERY + [draw(colour, "none", "rectangle %d,18 %d,34" % (8 + i * 9, 14 + i * 9))
                          for i in range(bars)])
icon("battery_external",
     BATTERY + [draw("yellow", "none", "polygon 26,16 14,28 23,28 20,37 34,24 25,24 28,16")])

for level in range(6):
    icon("wifi_%d" % level,
         [draw("white" if i < level else "#505050", "none",
               "rectangle %d,%d %d,46" % (4 + i * 9, 42 - (i + 1) * 7, 10 + i * 9))
          for i in range(5)])
icon("wifi_none", [draw("none", "#808080", "rectangle 4,6 46,46"),
                   ["-strokewidth", "5"],
                   draw("none", "red", "line 10,10 42,42"),
                   draw("none", "red", "line 42,10 10,42")])
icon("toolbox", [draw("#C0392B", "white", "roundrectangle 4,18 48,46 3,3"),
                 draw("none", "white", "roundrectangle 17,8 35,18 2,2"),
                 draw("none", "white", "line 4,28 48,28")])
# The task manager indicator is the program's icon (the desktop's resource);
# this picture stands in for it in the tests.
icon("taskmanager", [draw("#2E86C1", "white", "rectangle 4,6 48,46"),
                     draw("white", "none", "rectangle 10,14 42,18"),
                     draw("white", "none", "rectangle 10,24 42,28"),
                     draw("white", "none", "rectangle 10,34 42,38")])

with open("../IndicatorIcons.rc", "w") as rc:
    rc.write("// Written by icons/make-icons.py: raw RT_ICON (3) images and RT_GROUP_ICON\n"
             "// (14) directories of the indicator icons.\n")
    rc.write("\n".join(rc_lines) + "\n")
