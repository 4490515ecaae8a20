"""Generates CP932 comma-separated data for the peers benchmark.

    peers_data.py ROWS COLS OUTPUT [--unique]

The default mix is what business exports look like: zero-padded ids, codes
from a short list, dates, kanji names, amounts, postal codes, phone numbers
and addresses (some quoted, holding a comma). With --unique every cell is
distinct (the worst case for the shared string table).
"""
import random
import sys

SURNAMES = "佐藤 鈴木 高橋 田中 渡辺 伊藤 山本 中村 小林 加藤 吉田 山田 佐々木 山口 松本 井上 木村 林 斎藤 清水".split()
GIVEN = "太郎 花子 一郎 美咲 翔太 陽菜 大輔 結衣 健 さくら".split()
CITIES = "千代田区 港区 新宿区 渋谷区 大阪市北区 名古屋市中区 札幌市中央区 福岡市博多区 横浜市西区 京都市左京区".split()
CODES = ["A-%04d" % i for i in range(50)]


def mixed_field(rng, row, col):
    kind = col % 8
    if kind == 0:
        return "%08d" % row
    if kind == 1:
        return CODES[rng.randrange(len(CODES))]
    if kind == 2:
        return "2024/%02d/%02d" % (rng.randint(1, 12), rng.randint(1, 28))
    if kind == 3:
        return SURNAMES[rng.randrange(20)] + " " + GIVEN[rng.randrange(10)]
    if kind == 4:
        return str(rng.randint(0, 999999))
    if kind == 5:
        return "%03d-%04d" % (rng.randint(100, 999), rng.randint(0, 9999))
    if kind == 6:
        return "0%d-%04d-%04d" % (rng.randint(3, 9), rng.randint(0, 9999), rng.randint(0, 9999))
    address = "東京都" + CITIES[rng.randrange(10)] + "１－%d－%d" % (rng.randint(1, 30), rng.randint(1, 20))
    return '"%s, %d号室"' % (address, rng.randint(101, 909)) if rng.random() < 0.2 else address


def unique_field(row, col):
    return "値%d-%d" % (row, col)


def main():
    rows, cols, output = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    unique = "--unique" in sys.argv[4:]
    rng = random.Random(20240102)
    with open(output, "wb") as out:
        for r in range(rows):
            fields = [unique_field(r, c) if unique else mixed_field(rng, r, c) for c in range(cols)]
            out.write((",".join(fields) + "\r\n").encode("cp932"))


main()
