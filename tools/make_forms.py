#!/usr/bin/env python3
"""Writes the overlay forms of the reports: code page 932 text files, CR LF, in
the print command grammar (positions in columns and lines from the paper's top
left corner, written in tenths; see common/core/print_file_reader.h).

    TE x y font pattern hsize vsize text    text, y on its baseline
    HL x y length thickness style           rule to the right
    VL x y length thickness style           rule downwards
    BX x y width height thickness style     box

Thickness is in tenths of a millimetre (0 = the thinnest line); style 0 solid,
1 dashed, 2 dotted. Run with python3 after a change and rebuild."""

import os


class Form:
    def __init__(self, st, comment):
        self.lines = ["ST %03d%03d" % st, "CR 15063"]
        self.comment = comment

    @staticmethod
    def t(v):
        v = int(round(v * 10))
        return ("-%04d" % -v) if v < 0 else "%04d" % v

    def te(self, x, y, text, h=100, v=100):
        self.lines.append("TE %s%s31%03d%03d%s" % (self.t(x), self.t(y), h, v, text))

    def hl(self, x, y, length, th=0, style=0):
        self.lines.append("HL %s%s%s%02d%d" % (self.t(x), self.t(y), self.t(length), th, style))

    def vl(self, x, y, length, th=0, style=0):
        self.lines.append("VL %s%s%s%02d%d" % (self.t(x), self.t(y), self.t(length), th, style))

    def bx(self, x, y, w, h, th=0, style=0):
        self.lines.append("BX %s%s%s%s%02d%d" % (self.t(x), self.t(y), self.t(w), self.t(h), th, style))

    def write(self, name):
        data = ("\r\n".join(self.lines + ["ED "]) + "\r\n").encode("cp932")
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "forms", name), "wb") as f:
            f.write(data)


def columns_width(text):
    """Columns a text takes: one per one-byte character, two per other."""
    return sum(len(c.encode("cp932")) for c in text)


def centred(form, left, right, y, text, h=100):
    width = columns_width(text) * h / 100
    form.te(left + (right - left - width) / 2, y, text, h)


# ---------------------------------------------------------------------------
# Statement of pay and allowances, B4 landscape. The report writes the month
# (x 11, y 3.5), block and page (x 175, y 4.5), the tax heading (x 163, y 5.5
# to 7.5) and 24 lines of two rows (row 1 at 2n + 6.5, row 2 at 2n + 7.5).
# Nothing printed may touch a rule: the rules between lines stand 0.2 lines
# below row 2 (a text's box reaches 0.7 lines above its baseline), the top of
# the box 0.1 lines below the block and page line, and a column rule where an
# amount column ends stands MARGIN columns right of it.
# Where the statement's amounts (and the grade) end flush on a column edge.
AMOUNT_EDGES = (18, 30, 40, 48, 58, 68, 76, 84, 92, 100, 108, 116, 124, 154, 180, 191)
MARGIN = 0.3


def statement(monthly):
    f = Form((11, 1), "statement")
    group = "（月額者）" if monthly else "（日額者）"
    centred(f, 0, 215, 2.2, "給料及び諸給与支給内訳明細書" + group, 200)
    f.te(166, 4.5, "ブロック")
    f.te(182, 4.5, "頁")

    top, head, bottom = 4.6, 7.7, 55.7
    left, right = 1.5, 202.5
    # (left edge, right edge, upper heading (row 1), lower heading (row 2))
    cols = []
    if monthly:
        cols += [(left, 14, "職　　種", "氏　　名"), (14, 18, "", "級号")]
    else:
        cols += [(left, 18, "職　　種", "氏　　名")]
    cols += [
        (18, 30, "", "給　　料"),
        (30, 40, "", "教職調整額"),
        (40, 48, "", "地域手当"),
        (48, 58, "", "教員特別手当"),
        (58, 68, "通勤手当(非)", "通勤手当(課)"),
        (68, 76, "", "住居手当"),
        (76, 84, "扶養手当", "単身赴任"),
        (84, 92, "宿日直(非)", "宿日直(課)"),
        (92, 100, "", "へき地手当"),
        (100, 108, "", "準へき地"),
        (108, 116, "", "特殊勤務"),
        (116, 124, "児童手当", "複式手当"),
        (124, 132.5, "超過勤務", "休日給"),
        (132.5, 143.5, "", "支給合計"),
        (143.5, 154, "健康保険", "厚生年金"),
        (154, 162.5, "", "雇用保険"),
        (162.5, 171.5, "", ""),  # the report writes the tax heading
        (171.5, 180, "", "住民税"),
        (180, 191, "", "控除合計"),
        (191, right, "", "差引支給額"),
    ]
    # Amount columns end on these edges: their rules move right by the margin.
    cols = [(l + MARGIN if l in AMOUNT_EDGES else l, r + MARGIN if r in AMOUNT_EDGES else r, u, lo)
            for (l, r, u, lo) in cols]
    f.bx(left, top, right - left, bottom - top, 3)
    f.hl(left, head, right - left, 3)
    for n in range(1, 24):
        f.hl(left, 2 * n + 7.7, right - left, 0)
    for i, (l, r, upper, lower) in enumerate(cols):
        if l == 14:  # the grade follows the name without a gap: a rule in the heading only
            f.vl(l, top, head - top)
        elif i > 0:
            thick = 3 if l in (143.5, 191 + MARGIN) else 0
            f.vl(l, top, bottom - top, thick)
        if upper:
            centred(f, l, r, 5.9, upper, 75)
            centred(f, l, r, 7.4, lower, 75)
        elif lower:
            centred(f, l, r, 6.7, lower, 75)
    f.write("VEK100p.ovl" if monthly else "VEK101p.ovl")


# ---------------------------------------------------------------------------
# Special-duty allowance counts, A4 portrait, no CR in the report (15 and 6).
# The report writes the fiscal year (x 12, y 5), the title (x 32, y 5), and per
# month three rows at y 10 + 3i .. 12 + 3i with counts at x 22, 34, 46, 58, 70,
# 82 (10 wide) and the row total at x 95; the year totals at y 46 to 48. The
# label column (x 11 to 21, its "区分1" ending at 21) is the form's.
def counts():
    f = Form((2, 0), "counts")
    f.te(93, 6.2, "（単位：回）")
    top, head, bottom = 6.9, 9.2, 48.2
    left, right = 10.5, 105.5
    f.bx(left, top, right - left, bottom - top, 3)
    f.hl(left, head, right - left, 3)
    edges = [21.5, 33, 45, 57, 69, 81, 93.5]
    for x in edges:
        f.vl(x, top, bottom - top, 3 if x == 93.5 else 0)
    centred(f, left, 21, 8.2, "月　区分", 100)
    kinds = ["5505", "5506･5507", "5508", "5509", "5510", "5512"]
    for k, name in enumerate(kinds):
        centred(f, edges[k], edges[k + 1], 8.2, name)
    centred(f, 93.5, right, 8.2, "合　計")
    months = ["4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月", "1月", "2月", "3月"]
    for i, month in enumerate(months + ["年計"]):
        y = 10 + 3 * i
        f.te(11, y, month)
        f.te(16, y, "区分1")
        f.te(16, y + 1, "区分2")
        f.te(16, y + 2, "計")
        if i > 0:
            f.hl(left, y - 0.8, right - left, 3 if i == 12 else 0)
        f.hl(15.5, y + 0.2, right - 15.5, 0, 2)
        f.hl(15.5, y + 1.2, right - 15.5, 0, 2)
    f.vl(15.5, head, bottom - head, 0, 2)
    f.write("Vek760p.ovl")


# ---------------------------------------------------------------------------
# Roster of unprocessed insurance entries and exits, A4 landscape. The report
# writes the title (x 44, y 3, 200 %), the date (x 120, y 5), the page (x 145,
# y 5), the kind word (x 143, y 7), 35 lines at y 8 to 42 and the total
# (x 143, y 43, 3 wide).
def roster():
    f = Form((2, 1), "roster")
    top, head, bottom = 6.0, 7.25, 42.25
    left, right = 20.5, 150
    cols = [
        (left, 31, "職員番号"),
        (31, 52, "氏　　名"),
        (52, 64.5, "カナ氏名"),
        (64.5, 72, "財務"),
        (72, 94, "所　　　属"),
        (94, 107.5, "職　　種"),
        (107.5, 127.5, "期　　　　間"),
        (127.5, 137.5, "標準報酬"),
    ]
    f.bx(left, top, right - left, bottom - top, 3)
    f.hl(left, head, right - left, 3)
    for k in range(8, 42):
        f.hl(left, k + 0.25, right - left, 0, 2)
    for i, (l, r, text) in enumerate(cols):
        if i > 0:
            f.vl(l, top, bottom - top)
        centred(f, l, r, 7, text, 75 if text == "標準報酬" else 100)
    f.vl(137.5, top, bottom - top)
    f.te(139, 7, "資格")  # the report writes 取得 or 喪失 at x 143
    f.te(147, 7, "日")
    f.bx(127.5, bottom, right - 127.5, 1.1, 3)
    f.vl(137.5, bottom, 1.1)
    centred(f, 127.5, 137.5, 43, "合　計")
    f.te(146.2, 43, "人")
    f.write("Vek510p.Ovl")


# ---------------------------------------------------------------------------
# Resident tax summary, B4 landscape. The report writes the header at y 5, the
# office captions at x 31 + 19k (y 7), "合　　　計" at x 183, and rows at y 10
# to 56 (two lines each): code at x 5, name at x 12, per office k count at
# 26 + 19k (7 wide) and amount at 33 + 19k (12 wide), all-office total at 178
# and 185. The rules of the office blocks stand 0.3 columns right of where the
# counts and amounts end; the box reaches x 205 so that the creation date
# (x 180, 24 columns) stays inside it.
def resident_tax():
    f = Form((11, 1), "resident tax")
    top, caption, head, bottom = 5.6, 7.45, 8.7, 56.7
    left, right = 4.5, 205
    f.bx(left, top, right - left, bottom - top, 3)
    f.hl(left, head, right - left, 3)
    f.hl(45.3, caption, right - 45.3, 0)
    for row in range(1, 24):
        f.hl(left, 8.7 + 2 * row, right - left, 0)
    f.vl(11.5, top, bottom - top)
    centred(f, left, 11.5, 8.3, "コード")
    centred(f, 11.5, 45, 8.3, "市　町　村　名")
    for k in range(1, 9):  # seven office blocks, then the total block
        block = 45 + 19 * (k - 1)
        f.vl(block + 0.3, top, bottom - top, 3 if k == 8 else 0)
        f.vl(block + 7.3, caption, bottom - caption, 0, 2)
        centred(f, block, block + 7, 8.5, "人　員", 75)
        centred(f, block + 7, block + 19, 8.5, "税　　額", 75)
    f.write("VEK950p.OVL")


if __name__ == "__main__":
    statement(True)
    statement(False)
    counts()
    roster()
    resident_tax()
