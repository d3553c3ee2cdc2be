#!/usr/bin/env python3
"""Writes the menu definition file ACTMNUD.001 delivered with the system.

106 lines of fixed byte columns in code page 932 with CR LF line ends:
  bytes  1-6   line label (not read)
  bytes  7-42  title / group name; on item lines: caption line 1 (7-24), line 2 (25-42)
  bytes 44-67  command: a program of the program folder and its arguments
  byte  69     flag ("E": the menu ends after starting the program)
  byte  71     picture 0-4 (0 entry, 1 list, 2 printer, 3 exchange, 4 disk)

Run: python3 tools/make_menu_file.py (writes data/ACTMNUD.001)
"""
import os

TITLE = "ケルシオ Plus 臨時職員等給与システム"

# Group name, then items: (caption line 1, caption line 2, command, flag, picture).
GROUPS = [
    ("給与支払データ入力", [
        ("給与支払", "データ入力", "vek900", "", 0),
    ]),
    ("補助入力・照会", [
        ("管理マスタ", "入力", "vek930", "", 0),
        ("給与集計", "データ入力", "vek940", "", 0),
        ("住民税", "控除額入力", "vek912", "", 0),
        ("登録済み", "データ一覧", "vek610", "", 1),
    ]),
    ("帳票印刷", [
        ("支給内訳明細書", "（月例給与）", "vek100 1", "", 2),
        ("支給内訳明細書", "（追給・戻入）", "vek100 4", "", 2),
        ("支給内訳明細書", "（月例＋追給）", "vek100 14", "", 2),
        ("職員マスタ", "リスト印刷", "vek915", "", 2),
        ("住民税", "集計表印刷", "vek950", "", 2),
        ("社保・雇用未処理", "取得喪失者名簿", "vek515", "", 2),
        ("特殊勤務手当", "回数集計表印刷", "vek760", "", 2),
    ]),
    ("データ交換", [
        ("財務会計用", "フロッピー作成", "vek710", "", 3),
        ("職員マスタ", "テキスト出力", "vek720", "", 3),
        ("計算結果データ", "自動入力", "vek810", "", 3),
        ("都道府県・市町村", "データ一括更新", "vek998", "", 3),
    ]),
    ("データ退避・復元", [
        ("給与支払データ", "退避処理", "vek975", "", 4),
        ("給与支払データ", "復元処理", "vek985", "", 4),
        ("マスタ", "復元処理", "vek980", "", 4),
    ]),
]

ITEMS_PER_GROUP = 20


def field(text, width):
    data = text.encode("cp932")
    if len(data) > width:
        raise ValueError(f"{text!r} is longer than {width} bytes")
    return data + b" " * (width - len(data))


def label(text):
    return field(text, 6)


def title_line(lab, text):
    return label(lab) + field(text, 36)


def item_line(lab, item):
    if item is None:
        return label(lab)
    cap1, cap2, command, flag, picture = item
    return (label(lab) + field(cap1, 18) + field(cap2, 18) + b" " + field(command, 24)
            + b" " + field(flag, 1) + b" " + field(str(picture), 1))


def main():
    lines = [title_line("SYSTEM", TITLE)]
    for g, (name, items) in enumerate(GROUPS, start=1):
        lines.append(title_line(f"GROUP{g}", name))
        for i in range(ITEMS_PER_GROUP):
            lines.append(item_line(f"G{g}-{i + 1:02d}", items[i] if i < len(items) else None))
    assert len(lines) == 106
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "ACTMNUD.001")
    with open(out + ".tmp", "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
