/*
 * Parses the argument list in three passes. First it splits the words into options and positional
 * words, taking an option's value either from --name=value or from the next word. Next it picks
 * the command from the first one or two positional words. Last it checks each option against that
 * command and applies the options in the order given. Any refusal stops the parse at once and is
 * returned in the line's error, together with whatever fields were already set. The kOptions table
 * is the one list of known options: its flags say which commands accept each option, and apply and
 * refusal both look options up by the name in that table.
 */
#include "app/command_line.h"

#include "app/version.h"

#include <optional>

namespace {

// The match is exact and case-sensitive. Any other name, including an empty one, gives nullopt,
// which refusal turns into an unknown-page error for --page.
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

// Every option the program knows, and the commands it belongs to.
struct OptionRule {
    const char *name;
    // When this is set, the value comes after '=' or, failing that, from the next word.
    bool takesValue;
    // There is one flag per Command, in the order of the table's columns; belongsTo reads the flag
    // of the command being checked.
    bool window, check, convert, directoryUpdate, directoryRestore, history;
};

// clang-format off
constexpr OptionRule kOptions[] = {
    //                       window check  convert update restore history
    {"--data-dir", true,     true,  true,  true,  true,  true,  true},
    {"--screenshot", true,   true,  false, false, false, false, false},
    {"--page", true,         true,  false, false, false, false, false},
    {"--payroll", false,     false, true,  true,  false, false, false},
    {"--json", false,        false, true,  false, false, false, true},
    {"--force", false,       false, false, true,  false, false, false},
    {"--record", false,      false, false, true,  false, false, false},
    {"--dry-run", false,     false, false, false, true,  false, false},
    {"--days", true,         false, false, false, false, false, true},
    {"-h", false,            true,  true,  true,  true,  true,  true},
    {"--help", false,        true,  true,  true,  true,  true,  true},
    {"--version", false,     true,  true,  true,  true,  true,  true},
};
// clang-format on

const OptionRule *optionRule(const QString &name)
{
    // This is a linear search that compares the whole word, so an abbreviation such as --dat
    // matches nothing and is refused as unknown.
    for (const OptionRule &rule : kOptions) {
        if (name == QLatin1String(rule.name))
            return &rule;
    }
    return nullptr;
}

bool belongsTo(const OptionRule &rule, Command command)
{
    // Every Command enumerator has a case; the final return only catches a value outside the enum.
    switch (command) {
    case Command::Window:
        return rule.window;
    case Command::Check:
        return rule.check;
    case Command::Convert:
        return rule.convert;
    case Command::DirectoryUpdate:
        return rule.directoryUpdate;
    case Command::DirectoryRestore:
        return rule.directoryRestore;
    case Command::History:
        return rule.history;
    }
    return false;
}

// One option as given: its rule, its value and the argument that named it.
struct GivenOption {
    // This points into kOptions, which lives for the whole run.
    const OptionRule *rule;
    QString value;
    // The word exactly as written, including any =value, so that refusals quote what the user
    // typed.
    QString argument;
};

// Applies an accepted option to the line.
void apply(CommandLine &line, const GivenOption &option)
{
    // Options are matched by name, not by rule pointer. -h and --help reach the final else and set
    // help, as would any table entry not named above.
    const QLatin1String name(option.rule->name);
    if (name == QLatin1String("--data-dir"))
        line.dataDir = option.value;
    else if (name == QLatin1String("--screenshot"))
        line.screenshotFile = option.value;
    else if (name == QLatin1String("--page"))
        line.page = pageByName(option.value).value_or(StartPage::None);
    else if (name == QLatin1String("--payroll"))
        line.payroll = true;
    else if (name == QLatin1String("--json"))
        line.json = true;
    else if (name == QLatin1String("--force"))
        line.force = true;
    else if (name == QLatin1String("--record"))
        line.record = true;
    else if (name == QLatin1String("--days"))
        line.days = option.value.toInt();
    else if (name == QLatin1String("--dry-run"))
        line.dryRun = true;
    else if (name == QLatin1String("--version"))
        line.version = true;
    else
        line.help = true;
}

// The refusal of an option the command does not take or a value it cannot use; empty when none.
QString refusal(const GivenOption &option, Command command)
{
    // Membership is checked first, so an option the command does not take is reported as unknown
    // even when its value is also bad.
    if (!belongsTo(*option.rule, command))
        return QStringLiteral("未知参数：%1").arg(option.argument);
    if (QLatin1String(option.rule->name) == QLatin1String("--page") && !pageByName(option.value))
        return QStringLiteral("未知页面：%1（可选 transfer、payroll、roster）").arg(option.value);
    if (QLatin1String(option.rule->name) == QLatin1String("--days")) {
        // toInt fails on anything that is not a whole number in int range, so "7d", "1.5" or an
        // overflowing value is refused; days < 1 refuses 0 and negative numbers.
        bool number = false;
        const int days = option.value.toInt(&number);
        if (!number || days < 1)
            return QStringLiteral("--days 须为正整数：%1").arg(option.value);
    }
    return {};
}

// How many files each command takes, and what it says when it gets another number.
int wantedFiles(Command command)
{
    // Convert is the only command that falls through to the return after the switch, so it takes 2
    // files.
    switch (command) {
    case Command::Window:
    case Command::DirectoryRestore:
    case Command::History:
        return 0;
    case Command::Check:
    case Command::DirectoryUpdate:
        return 1;
    case Command::Convert:
        break;
    }
    return 2;
}

QString filesRefusal(Command command)
{
    // The window command never reaches this, because parseCommandLine asks for a files refusal
    // only for other commands. Both directory commands get the shared directory usage text.
    switch (command) {
    case Command::Check:
        return QStringLiteral("check 需要一个文件：velmora check FILE [--payroll] [--json]");
    case Command::Convert:
        return QStringLiteral(
            "convert 需要输入和输出两个文件：velmora convert IN OUT [--payroll] [--force] [--record]");
    case Command::History:
        return QStringLiteral("用法：velmora history [--days N] [--json]");
    case Command::Window:
    case Command::DirectoryUpdate:
    case Command::DirectoryRestore:
        break;
    }
    return QStringLiteral("用法：velmora directory update FILE [--dry-run] 或 velmora directory restore");
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // Options are held back until the command is known, because they may stand before it.
    std::vector<GivenOption> options;
    QStringList positional;
    // First the words: options with their values, and the rest in order.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" and any word that does not start with '-' are positional, so "-" can be given
        // as a file.
        if (!argument.startsWith(u'-') || argument.size() == 1) {
            positional.append(argument);
            continue;
        }
        QString name = argument;
        std::optional<QString> value;
        // Only long options split at '='. For "-h=x" the whole word is the name, which is not in
        // the table and is refused; for "--=x" the name "--" is refused the same way.
        const int equals = argument.indexOf(u'=');
        if (argument.startsWith(QLatin1String("--")) && equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        const OptionRule *rule = optionRule(name);
        // A value attached to an option that takes none, such as --json=1, is refused like an
        // unknown option.
        if (!rule || (value && !rule->takesValue)) {
            line.error = QStringLiteral("未知参数：%1").arg(argument);
            return line;
        }
        // A separate value is whatever word comes next, even one starting with '-': "--data-dir
        // --json" sets the data folder to "--json". If the option is the last word, its value
        // stays empty.
        if (rule->takesValue && !value && i + 1 < arguments.size())
            value = arguments.at(++i);
        // An empty value is refused, whether it was written as "--days=" or the value-taking
        // option was the last word.
        if (rule->takesValue && value.value_or(QString()).isEmpty()) {
            line.error = QStringLiteral("参数 %1 缺少取值").arg(name);
            return line;
        }
        options.push_back({rule, value.value_or(QString()), argument});
    }

    // The first word names the command ("directory" with a second word); without one, the
    // window, which takes no words.
    const QString first = positional.value(0);
    // This counts how many positional words name the command; the words after them are its files.
    int commandWords = 1;
    if (first == QLatin1String("check"))
        line.command = Command::Check;
    else if (first == QLatin1String("convert"))
        line.command = Command::Convert;
    else if (first == QLatin1String("history"))
        line.command = Command::History;
    else if (first == QLatin1String("directory")) {
        // value(1) gives an empty string when there is no second word, so a bare "directory" is
        // refused as well.
        const QString action = positional.value(1);
        if (action != QLatin1String("update") && action != QLatin1String("restore")) {
            line.error = QStringLiteral("directory 后须为 update FILE [--dry-run] 或 restore");
            return line;
        }
        line.command = action == QLatin1String("update") ? Command::DirectoryUpdate : Command::DirectoryRestore;
        commandWords = 2;
    }
    // Extra words are kept as files and counted only at the end, so an option refusal is reported
    // before a wrong file count.
    if (line.command != Command::Window)
        line.files = positional.mid(commandWords);
    else if (!positional.isEmpty()) {
        // The window takes no positional words, so the first stray word is named in the error.
        line.error = QStringLiteral("未知参数：%1").arg(positional.front());
        return line;
    }

    // Options are checked in the order given and the first refusal wins; the options before it
    // have already been applied to the line.
    for (const GivenOption &option : options) {
        line.error = refusal(option, line.command);
        if (!line.error.isEmpty())
            return line;
        apply(line, option);
    }
    // Help and version skip the file count and the --page check, so "check --help" with no file is
    // accepted.
    if (line.help || line.version)
        return line;
    // Because this runs after every option is applied, --page and --screenshot may appear in
    // either order.
    if (line.command == Command::Window) {
        if (line.page != StartPage::None && line.screenshotFile.isEmpty())
            line.error = QStringLiteral("--page 只能与 --screenshot 一起使用");
    } else if (line.files.size() != wantedFiles(line.command)) {
        // Too many files is refused the same way as too few, with the command's usage text.
        line.error = filesRefusal(line.command);
    }
    return line;
}

QString commandLineVersion()
{
    // The text ends in a newline, so the caller can print it as it is.
    return QStringLiteral("velmora %1\n").arg(velmoraVersion());
}

QString commandLineHelp()
{
    // Keep these usages and the exit codes in step with kOptions, wantedFiles and filesRefusal
    // whenever an option or command changes.
    return QStringLiteral("用法：velmora [选项]\n"
                          "      velmora check FILE [--payroll] [--json] [--data-dir DIR]\n"
                          "      velmora convert IN OUT [--payroll] [--force] [--record] [--data-dir DIR]\n"
                          "      velmora directory update FILE [--dry-run] | directory restore [--data-dir DIR]\n"
                          "      velmora history [--days N] [--json] [--data-dir DIR]\n"
                          "Velmora 企业批量支付：离线准备批量转账和代发工资。\n"
                          "选项可以写在命令之前或之后。\n"
                          "\n"
                          "选项：\n"
                          "  --data-dir DIR     数据库文件 ROSTER.WDB 和 VLM.WDB 所在的文件夹\n"
                          "                     （默认取环境变量 VELMORA_DATA_DIR，否则为 ~/.local/share/velmora）\n"
                          "  --screenshot FILE  把主窗口画成 PNG 图片保存到 FILE，然后退出\n"
                          "  --page NAME        截图时显示的页面：transfer（批量转账）、payroll（代发工资）、\n"
                          "                     roster（账户名册）；不指定时为启动后的主窗口\n"
                          "  -h, --help         显示本帮助\n"
                          "  --version          显示版本\n"
                          "\n"
                          "命令（不需要显示器）：\n"
                          "  check FILE         按页面的导入规则读入工作簿（.xls、.xlsx）或文本文件（.txt），\n"
                          "                     检查每一笔记录，每个问题输出一行（行、列、原因）；\n"
                          "                     退出码：0 没有问题，1 有问题，2 文件无法读入或银行目录无法打开\n"
                          "    --payroll        文件是代发工资列表（默认为批量转账列表）\n"
                          "    --json           以 JSON 输出\n"
                          "  convert IN OUT     在 .xls、.xlsx 和 .txt 之间转换银行格式的列表，\n"
                          "                     输出文件写完整后才替换原文件；导出会拒绝的列表也拒绝；\n"
                          "                     退出码：0 已写出，1 拒绝或写出失败，2 输入无法读入\n"
                          "    --payroll        文件是代发工资列表\n"
                          "    --force          有记录未通过检查时仍然写出\n"
                          "    --record         把写出的文件记入导出记录（HISTORY.WDB），如同页面上的导出\n"
                          "  directory update FILE  以银行公布的行号名单（.xls、.xlsx，或 CSV、“|”分隔的文本；\n"
                          "                     表头须有 行号、行名、总行行号）替换银行目录，先逐行检查、\n"
                          "                     列出新增、撤销、更名；原目录留作 VLM.WDB.previous\n"
                          "    --dry-run        只检查并列出变化，不替换\n"
                          "  directory restore  恢复上次更新前的银行目录\n"
                          "  history            列出导出记录，最新的在前：时间、列表、文件、笔数、总金额\n"
                          "    --days N         只列最近 N 天的\n"
                          "    --json           以 JSON 输出\n"
                          "\n"
                          "示例：\n"
                          "  velmora check 批量转账-20240105.xls\n"
                          "  velmora --data-dir /srv/velmora check 代发工资.xlsx --payroll --json\n"
                          "  velmora convert 批量转账.xlsx 批量转账.txt\n"
                          "  velmora convert 代发工资.txt 代发工资.xls --payroll\n"
                          "\n"
                          "详见 man velmora。\n");
}
