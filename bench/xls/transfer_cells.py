"""The cells of the benchmark batch: a header row and n transfer entries, the same
texts as bench_xls.cpp writes."""

HEADERS = ["转账类型", "收款人账号", "收款人名称", "收款行号", "收款行名称", "金额", "转账方式", "付款用途"]
MODES = ["实时", "普通", "加急"]


def rows(n):
    yield HEADERS
    for i in range(n):
        yield ["跨行转账" if i % 2 else "行内转账", "6222021%012d" % i, "收款人%d" % i, "%d" % (102100000000 + i % 500),
               "中国某某银行第%d支行" % (i % 300), "%d.%02d" % (i, i % 100), MODES[i % 3],
               "货款" if i % 4 else "工资"]
