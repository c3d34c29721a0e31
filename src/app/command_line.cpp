#include "app/command_line.h"

#include <optional>

namespace {

std::optional<StartPage> pageByName(const QString &name)
{
    if (name == QLatin1String("transfer"))
        return StartPage::Transfer;
    if (name == QLatin1String("payroll"))
        return StartPage::Payroll;
    if (name == QLatin1String("roster"))
        return StartPage::Roster;
    return std::nullopt;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool pageGiven = false;
    for (int i = 0; i < arguments.size() && line.error.isEmpty(); ++i) {
        QString option = arguments.at(i);
        std::optional<QString> inlineValue;
        const int equals = option.indexOf(QLatin1Char('='));
        if (option.startsWith(QLatin1String("--")) && equals > 0) {
            inlineValue = option.mid(equals + 1);
            option.truncate(equals);
        }
        if ((option == QLatin1String("-h") || option == QLatin1String("--help")) && !inlineValue) {
            line.help = true;
            continue;
        }
        if (option != QLatin1String("--data-dir") && option != QLatin1String("--screenshot")
            && option != QLatin1String("--page")) {
            line.error = QStringLiteral("未知参数：%1").arg(arguments.at(i));
            break;
        }
        QString value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            value = arguments.at(++i);
        }
        if (value.isEmpty()) {
            line.error = QStringLiteral("参数 %1 缺少取值").arg(option);
            break;
        }
        if (option == QLatin1String("--data-dir")) {
            line.dataDir = value;
        } else if (option == QLatin1String("--screenshot")) {
            line.screenshotFile = value;
        } else if (const auto page = pageByName(value)) {
            line.page = *page;
            pageGiven = true;
        } else {
            line.error = QStringLiteral("未知页面：%1（可选 transfer、payroll、roster）").arg(value);
        }
    }
    if (line.error.isEmpty() && pageGiven && line.screenshotFile.isEmpty())
        line.error = QStringLiteral("--page 只能与 --screenshot 一起使用");
    return line;
}

QString commandLineHelp()
{
    return QStringLiteral(
        "用法：velmora [选项]\n"
        "Velmora 企业批量支付：离线准备批量转账和代发工资。\n"
        "\n"
        "选项：\n"
        "  --data-dir DIR     数据库文件 ROSTER.WDB 和 VLM.WDB 所在的文件夹\n"
        "                     （默认取环境变量 VELMORA_DATA_DIR，否则为 ~/.local/share/velmora）\n"
        "  --screenshot FILE  把主窗口画成 PNG 图片保存到 FILE，然后退出\n"
        "  --page NAME        截图时显示的页面：transfer（批量转账）、payroll（代发工资）、\n"
        "                     roster（账户名册）；不指定时为启动后的主窗口\n"
        "  -h, --help         显示本帮助\n");
}
