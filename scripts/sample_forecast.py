#!/usr/bin/env python3
"""Writes a small synthetic forecast file for pictures of the chart: a low crossing the North
Sea towards the Baltic with the wind turning around it. Points are the sea points of a regular
grid (one line "lon lat" each, e.g. from `gmt select -Nk/s`). Usage:
    sample_forecast.py POINTS OUT_FILE
"""
import math
import struct
import sys


def real6(v):
    if v == 0:
        return b"\0" * 6
    m, e = math.frexp(abs(v))
    f = round((m * 2 - 1) * 2 ** 39)
    word = f | ((1 << 39) if v < 0 else 0)
    return bytes([e + 128]) + word.to_bytes(5, "little")


def short(n):
    return struct.pack("<HH", n, 0)


def text(s, capacity):
    b = s.encode("latin-1")[:capacity]
    return bytes([len(b)]) + b + b" " * (capacity - len(b))


def weather(lon, lat, step):
    """Wind (direction from, knots) and pressure around a low moving east-north-east."""
    clon, clat = 2.0 + step * 1.2, 57.0 + step * 0.25
    dx = (lon - clon) * math.cos(math.radians(lat)) * 60.0  # nautical miles east
    dy = (lat - clat) * 60.0                                 # nautical miles north
    r = math.hypot(dx, dy) or 1.0
    pressure = 1018.0 - 36.0 * math.exp(-(r / 420.0) ** 2)
    speed = 36.0 * (r / 250.0) * math.exp(1.0 - r / 250.0) + 4.0
    # Anticlockwise round the low, turned 20 degrees in towards the centre by friction.
    tx, ty = -dy / r, dx / r
    ix, iy = -dx / r, -dy / r
    bx, by = tx * math.cos(math.radians(20)) + ix * math.sin(math.radians(20)), \
        ty * math.cos(math.radians(20)) + iy * math.sin(math.radians(20))
    blowing_to = math.degrees(math.atan2(bx, by)) % 360.0
    return (blowing_to + 180.0) % 360.0 or 360.0, speed, pressure


def main():
    points = [tuple(map(float, line.split()[:2])) for line in open(sys.argv[1]) if line.strip()]
    steps = 12
    out = bytearray()
    for n, (lon, lat) in enumerate(points):
        out += struct.pack("<i", 2) + short(6) + short(steps)
        out += text("D%05d" % n, 6) + text("Sea %d" % n, 12) + real6(lat) + real6(lon)
        for k in range(steps):
            direction, speed, pressure = weather(lon, lat, k)
            day, hour = 15 + (6 * k) // 24, (6 * k) % 24
            out += short(2026) + short(12) + short(day) + short(hour)
            out += real6(round(direction)) + real6(round(speed * 2) / 2) + real6(round(pressure, 1))
            out += b"\0\0" + struct.pack("<iii", round(speed * 1.3), 7 if k % 2 else 2, 12)
            temp = 14.0 - (lat - 48.0) * 0.6
            out += struct.pack("<7i", 10000, 61 if pressure < 1000 else 2, 0, 6, 4, 3, 2)
            out += real6(round(temp, 1)) + real6(round(temp - 2.5, 1)) + real6(round(temp + 1, 1))
            out += b"\0\0" + struct.pack("<3i", 5, 0, -1)
            sea = round(speed / 2.2)
            out += struct.pack("<9i", sea + 4, sea, round(direction), 6, 8, 250, 11, 40, 150)
            out += real6(0.3) + real6(90.0)
    open(sys.argv[2], "wb").write(out)


main()
