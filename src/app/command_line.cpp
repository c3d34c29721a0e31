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

// "check FILE [--payroll] [--json]" and "convert IN OUT [--payroll] [--force]", with
// --data-dir and --help anywhere after the command.
CommandLine parseFileCommand(const QStringList &arguments)
{
    CommandLine line;
    const bool check = arguments.at(0) == QLatin1String("check");
    const bool directory = arguments.at(0) == QLatin1String("directory");
    const QString action = directory ? arguments.value(1) : QString();
    line.command = check                                ? Command::Check
                   : !directory                         ? Command::Convert
                   : action == QLatin1String("restore") ? Command::DirectoryRestore
                                                        : Command::DirectoryUpdate;
    if (directory && action != QLatin1String("update") && action != QLatin1String("restore")) {
        line.error = QStringLiteral("directory 后须为 update FILE [--dry-run] 或 restore");
        return line;
    }
    for (int i = directory ? 2 : 1; i < arguments.size() && line.error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            line.help = true;
        else if (argument == QLatin1String("--payroll"))
            line.payroll = true;
        else if (check && argument == QLatin1String("--json"))
            line.json = true;
        else if (!check && !directory && argument == QLatin1String("--force"))
            line.force = true;
        else if (line.command == Command::DirectoryUpdate && argument == QLatin1String("--dry-run"))
            line.dryRun = true;
        else if (argument == QLatin1String("--data-dir") && i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty())
            line.dataDir = arguments.at(++i);
        else if (argument.startsWith(QLatin1String("--data-dir=")) && argument.size() > 11)
            line.dataDir = argument.mid(11);
        else if (argument.startsWith(u'-') && argument.size() > 1)
            line.error = QStringLiteral("未知参数：%1").arg(argument);
        else
            line.files.append(argument);
    }
    const int wanted = line.command == Command::DirectoryRestore ? 0 : check || directory ? 1 : 2;
    if (line.error.isEmpty() && !line.help && line.files.size() != wanted)
        line.error =
            directory ? QStringLiteral("用法：velmora directory update FILE [--dry-run] 或 velmora directory restore")
            : check   ? QStringLiteral("check 需要一个文件：velmora check FILE [--payroll] [--json]")
                    : QStringLiteral("convert 需要输入和输出两个文件：velmora convert IN OUT [--payroll] [--force]");
    return line;
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    if (!arguments.isEmpty()
        && (arguments.at(0) == QLatin1String("check") || arguments.at(0) == QLatin1String("convert")
            || arguments.at(0) == QLatin1String("directory")))
        return parseFileCommand(arguments);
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
    return QStringLiteral("用法：velmora [选项]\n"
                          "      velmora check FILE [--payroll] [--json] [--data-dir DIR]\n"
                          "      velmora convert IN OUT [--payroll] [--force]\n"
                          "      velmora directory update FILE [--dry-run] | directory restore\n"
                          "Velmora 企业批量支付：离线准备批量转账和代发工资。\n"
                          "\n"
                          "选项：\n"
                          "  --data-dir DIR     数据库文件 ROSTER.WDB 和 VLM.WDB 所在的文件夹\n"
                          "                     （默认取环境变量 VELMORA_DATA_DIR，否则为 ~/.local/share/velmora）\n"
                          "  --screenshot FILE  把主窗口画成 PNG 图片保存到 FILE，然后退出\n"
                          "  --page NAME        截图时显示的页面：transfer（批量转账）、payroll（代发工资）、\n"
                          "                     roster（账户名册）；不指定时为启动后的主窗口\n"
                          "  -h, --help         显示本帮助\n"
                          "\n"
                          "命令（不需要显示器）：\n"
                          "  check FILE         按页面的导入规则读入工作簿（.xls、.xlsx）或文本文件（.txt），\n"
                          "                     检查每一笔记录，每个问题输出一行（行、列、原因）；\n"
                          "                     退出码：0 没有问题，1 有问题，2 文件无法读入\n"
                          "    --payroll        文件是代发工资列表（默认为批量转账列表）\n"
                          "    --json           以 JSON 输出\n"
                          "  convert IN OUT     在 .xls、.xlsx 和 .txt 之间转换银行格式的列表，\n"
                          "                     输出文件写完整后才替换原文件；导出会拒绝的列表也拒绝；\n"
                          "                     退出码：0 已写出，1 拒绝或写出失败，2 输入无法读入\n"
                          "    --payroll        文件是代发工资列表\n"
                          "    --force          有记录未通过检查时仍然写出\n"
                          "  directory update FILE  以银行公布的行号名单（.xls、.xlsx，或 CSV、“|”分隔的文本；\n"
                          "                     表头须有 行号、行名、总行行号）替换银行目录，先逐行检查、\n"
                          "                     列出新增、撤销、更名；原目录留作 VLM.WDB.previous\n"
                          "    --dry-run        只检查并列出变化，不替换\n"
                          "  directory restore  恢复上次更新前的银行目录\n"
                          "\n"
                          "示例：\n"
                          "  velmora check 批量转账-20240105.xls\n"
                          "  velmora check 代发工资.xlsx --payroll --json\n"
                          "  velmora convert 批量转账.xlsx 批量转账.txt\n"
                          "  velmora convert 代发工资.txt 代发工资.xls --payroll\n");
}
