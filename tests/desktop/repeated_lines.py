#!/usr/bin/env python3
"""How smooth a scaled picture is: the share, in percent, of the columns and
rows of a screenshot's part that repeat the one before them. Over the test
picture's noise squares a picture scaled up bilinear repeats none; scaled by
repeating pixels, 1.5 times, a third.

Usage: repeated_lines.py SCREENSHOT WIDTHxHEIGHT+X+Y
"""
import subprocess
import sys


def repeated_share(lines):
    """The share of lines that differ from the one before hardly at all, next
    to how much the others differ."""
    differences = sorted(
        sum(abs(a - b) for a, b in zip(first, second)) / len(first)
        for first, second in zip(lines, lines[1:]))
    typical = differences[len(differences) // 2]
    repeated = sum(1 for difference in differences if difference < typical / 10)
    return repeated / len(differences)


def main():
    screenshot, part = sys.argv[1:3]
    width, height = (int(side) for side in part.split('+')[0].split('x'))
    grey = subprocess.run(
        ['convert', screenshot, '-crop', part, '+repage', '-colorspace', 'gray', '-depth',
         '8', 'gray:-'], check=True, capture_output=True).stdout
    rows = [grey[y * width:(y + 1) * width] for y in range(height)]
    columns = [bytes(row[x] for row in rows) for x in range(width)]
    print(round(100 * (repeated_share(rows) + repeated_share(columns)) / 2))


main()
