"""Valid transfer batches whose clearing numbers and bank names come from the directory the
program carries, so that a check does all its work, the look-ups included.
    make_batches.py VLM.WDB FOLDER
writes, as GB18030 text in the bank's layout:
  batch.txt        50,000 entries: half 行内转账, the rest 实时, 普通 and 加急 in turn
  directory.txt    25,000 跨行转账 entries (普通 and 加急), each to another branch
  same_bank.txt    the same 25,000 payees as 行内转账: no look-up at all
"""
import sqlite3
import sys

PURPOSES = ["货款", "工资", "劳务费", "报销"]


def line(cells):
    return "".join(cell + "|" for cell in cells) + "\r\n"


def payee(i):
    return "6222%015d" % (7000000000 + i * 7919), "收款人%d" % i, "%d.%02d" % (i % 90000 + 1, i % 100)


def write(path, lines):
    with open(path, "w", encoding="gb18030", newline="") as out:
        out.writelines(lines)


def main(database, folder):
    directory = sqlite3.connect(database)
    banks = directory.execute("SELECT bank_no, bank_name FROM VELM_BANK ORDER BY bank_no").fetchall()
    branches = directory.execute("SELECT branch_no, branch_name FROM VELM_BRANCH ORDER BY branch_no").fetchall()
    assert len(branches) >= 25000, "the directory holds too few branches"
    step = len(branches) // 25000

    batch = []
    for i in range(50000):
        account, name, amount = payee(i)
        purpose = PURPOSES[i % 4]
        kind = i % 6
        if kind < 3:
            batch.append(line(["行内转账", account, name, "", "", amount, "", purpose]))
        elif kind == 3:
            number, bank = banks[i % len(banks)]
            batch.append(line(["跨行转账", account, name, number, bank, amount, "实时", purpose]))
        else:
            number, bank = branches[(i * 31) % len(branches)]
            batch.append(line(["跨行转账", account, name, number, bank, amount, "普通" if kind == 4 else "加急", purpose]))
    write(folder + "/batch.txt", batch)

    other, same = [], []
    for i in range(25000):
        account, name, amount = payee(i)
        number, bank = branches[i * step]
        other.append(line(["跨行转账", account, name, number, bank, amount, "普通" if i % 2 else "加急", "货款"]))
        same.append(line(["行内转账", account, name, "", "", amount, "", "货款"]))
    write(folder + "/directory.txt", other)
    write(folder + "/same_bank.txt", same)


if __name__ == "__main__":
    main(*sys.argv[1:])
