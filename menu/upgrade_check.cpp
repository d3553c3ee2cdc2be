#include "upgrade_check.h"

#include "app_paths.h"
#include "db_compact.h"
#include "db_store_check.h"
#include "ini_file.h"
#include "menu_settings.h"
#include "upgrade_database.h"

#include <QFileInfo>

#include <algorithm>

namespace vek::menu {

namespace {

using Due = UpgradeGate::Due;

QString subject(const char* topic)
{
    return QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ 内の「") + QString::fromUtf8(topic)
        + QStringLiteral("」は ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ する必要があります。");
}

QList<UpgradeGate> makeGates()
{
    const QString kanri = subject("管理情報");
    const QString sykei = subject("給与支払情報");
    return {
        {1, UpgradeFile::Main, QStringLiteral("SKKANRI"), Due::FieldsBelow, 40, kanri},
        {91, UpgradeFile::Environment, QStringLiteral("名設定"), Due::FieldsOtherThan, 42, subject("名設定")},
        {3, UpgradeFile::Main, QStringLiteral("SKSYKEI"), Due::FieldsBelow, 72, sykei},
        {4, UpgradeFile::Main, QStringLiteral("SKSYKEI"), Due::FieldsBelow, 73, sykei},
        {5, UpgradeFile::Main, QStringLiteral("SKKANRI"), Due::FieldsBelow, 41, kanri},
        {6, UpgradeFile::Main, QStringLiteral("SKSUMI"), Due::FieldsBelow, 30, subject("給与集計情報")},
        {7, UpgradeFile::Main, QStringLiteral("SKSYKEI"), Due::FieldsBelow, 74, sykei},
        {8, UpgradeFile::Main, QStringLiteral("SKSYKEI"), Due::FieldsBelow, 75, sykei},
        {9, UpgradeFile::Main, QStringLiteral("SKSYOKU"), Due::FieldsBelow, 61, subject("職員情報")},
        {10, UpgradeFile::Main, QStringLiteral("SKSYKEI"), Due::FieldsBelow, 77, sykei},
        {92, UpgradeFile::Environment, QStringLiteral("市町村"), Due::TableMissing, 0,
         QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ に「市町村情報」を追加する必要があります。")},
    };
}

bool fieldsMissing(const UpgradeGate& gate, const QStringList& fields)
{
    const UpgradeStep* step = upgradeStep(gate.step);
    if (!step) {
        return false;
    }
    const QList<SchemaField> added = step->newFields();
    return std::any_of(added.begin(), added.end(),
                       [&](const SchemaField& field) { return !fields.contains(field.name, Qt::CaseInsensitive); });
}

QString databasePath(const QString& iniName, const QString& fileName)
{
    const QString folder = folderWithSlash(
        IniFile::read(settingsIniPath(iniName), QStringLiteral("DB"), QStringLiteral("PATH"), QString()).trimmed());
    const QString found = paths::findCaseBlind(folder, fileName);
    return found.isEmpty() ? folder + fileName : found;
}

} // namespace

const QList<UpgradeGate>& upgradeGates()
{
    static const QList<UpgradeGate> gates = makeGates();
    return gates;
}

const UpgradeGate* upgradeGate(int step)
{
    for (const UpgradeGate& gate : upgradeGates()) {
        if (gate.step == step) {
            return &gate;
        }
    }
    return nullptr;
}

Message upgradeQuestion(int step)
{
    const UpgradeGate* gate = upgradeGate(step);
    const bool adds = gate && gate->due == Due::TableMissing; // the new table
    const QString warning = adds ? QStringLiteral("追加しないと正常に動作しないことがあります。")
                                 : QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ しないと正常に動作しないことがあります。");
    const QString question =
        adds ? QStringLiteral("今すぐ追加しますか？") : QStringLiteral("今すぐﾊﾞｰｼﾞｮﾝｱｯﾌﾟ しますか？");
    const QString crLf = QString::fromUtf16(kCrLf);
    return Message{(gate ? gate->subject : QString()) + crLf + warning + crLf + crLf + question, upgradeTitle(),
                   MsgIcon::Question, MsgButtons::YesNo};
}

UpgradePaths upgradePathsFromSettings()
{
    return {databasePath(kVekIni, kMainDbName), databasePath(kVekEnvIni, kEnvDbName)};
}

namespace {

// Shows the error, or hands it to the caller when it takes it.
void reportOrKeep(const UpgradeError& error, const UpgradeAsk& ask, UpgradeResult* keep)
{
    if (keep) {
        *keep = error;
    } else {
        ask(upgradeErrorMessage(error));
    }
}

} // namespace

bool gnfTableExists(const QString& name, const QString& path, const UpgradeAsk& ask, UpgradeResult* error)
{
    UpgradeDatabase db;
    UpgradeResult failure = db.open(path);
    QStringList tables;
    if (!failure) {
        tables = db.tableNames(failure);
    }
    if (failure) {
        reportOrKeep(*failure, ask, error);
        return false;
    }
    return tables.contains(name); // exact comparison
}

int gnfVerUpCheck(int step, const QString& path, const UpgradeAsk& ask, UpgradeResult* error)
{
    const UpgradeGate* gate = upgradeGate(step);
    if (!gate) {
        return 0;
    }
    // An error answers 1 without a question when it is shown here (the step then
    // reports the file), 0 when the caller takes it.
    const int onError = error ? 0 : 1;
    UpgradeResult failure;
    const bool tableFound = gate->due == Due::TableMissing && gnfTableExists(gate->table, path, ask, &failure);

    bool due = false;
    if (!failure) {
        UpgradeDatabase db;
        failure = db.open(path);
        if (!failure && gate->due != Due::TableMissing) {
            const QStringList fields = db.fieldNames(gate->table, failure);
            const auto count = fields.size();
            if (!failure && fields.isEmpty()) {
                failure = UpgradeError::missingTable(gate->table); // never a question
            }
            due = (gate->due == Due::FieldsBelow ? count < gate->count : count != gate->count)
                || fieldsMissing(*gate, fields);
        }
        if (gate->due == Due::TableMissing) {
            due = !tableFound;
        }
    } // the file is closed before the question
    if (failure) {
        reportOrKeep(*failure, ask, error);
        return onError;
    }

    if (!due) {
        return 0;
    }
    return ask(upgradeQuestion(step)) == MsgAnswer::Yes ? 1 : 0;
}

StepOutcome gnsVerUpExec(int step, const QString& path, const UpgradeAsk& ask, UpgradeResult* error)
{
    UpgradeDatabase db;
    StepResult result;
    if (auto failure = db.open(path)) {
        result = {StepOutcome::Failed, failure};
    } else {
        result = runUpgradeStep(db, step);
    }
    if (result.outcome == StepOutcome::Failed && result.error) {
        reportOrKeep(*result.error, ask, error);
    }
    return result.outcome;
}

namespace {

enum class FileReady { Yes, Skip, StopCheck };

// Whether the file holds a table of the layout of its kind.
bool holdsSystemTable(UpgradeFile file, const QStringList& tables)
{
    const TableSchema& layout =
        TableSchema::builtIn(file == UpgradeFile::Main ? TableSchema::kMainFile : TableSchema::kEnvironmentFile);
    return std::any_of(tables.begin(), tables.end(),
                       [&](const QString& name) { return layout.table(name) != nullptr; });
}

// Looks at a file once before its gates: a file that is missing, cannot be
// stored into, is no database of the system or cannot be read is reported once
// and its gates are not asked; a file another program has open stops the whole
// check, which then runs at the next start.
FileReady prepareFile(UpgradeFile file, const QString& path, const UpgradeAsk& ask)
{
    if (!QFileInfo(path).isFile()) {
        ask(upgradeMissingFileMessage(path));
        return FileReady::Skip;
    }
    const DbStoreCheck store = checkDatabaseStorable(path);
    if (!store.ok()) {
        ask(upgradeMessage(store.text(), MsgIcon::Critical));
        return FileReady::Skip;
    }
    UpgradeDatabase db;
    UpgradeResult error = db.open(path);
    QStringList tables;
    if (!error) {
        tables = db.tableNames(error);
    }
    if (error && error->inUse()) {
        ask(upgradeInUseMessage());
        return FileReady::StopCheck;
    }
    // A file of no tables of the system (an empty file among them) is never written.
    if ((error && error->notADatabase()) || (!error && !holdsSystemTable(file, tables))) {
        ask(upgradeForeignFileMessage(path));
        return FileReady::Skip;
    }
    if (error) {
        ask(upgradeErrorMessage(*error));
        return FileReady::Skip;
    }
    return FileReady::Yes;
}

void reportStop(const UpgradeResult& error, const UpgradeAsk& ask)
{
    if (error) {
        ask(error->inUse() ? upgradeInUseMessage() : upgradeErrorMessage(*error));
    }
}

} // namespace

void runUpgradeCheck(const UpgradePaths& paths, const UpgradeAsk& ask, const UpgradeCompact& compact)
{
    auto pathOf = [&paths](UpgradeFile file) { return file == UpgradeFile::Main ? paths.main : paths.environment; };

    // Both files usually share a folder: what is said of it is said once.
    QStringList said;
    const UpgradeAsk sayOnce = [&said, &ask](const Message& message) {
        if (said.contains(message.text)) {
            return MsgAnswer::Ok;
        }
        said << message.text;
        return ask(message);
    };
    QList<UpgradeFile> ready;
    for (const UpgradeFile file : {UpgradeFile::Main, UpgradeFile::Environment}) {
        switch (prepareFile(file, pathOf(file), sayOnce)) {
        case FileReady::Yes:
            ready << file;
            break;
        case FileReady::Skip:
            break;
        case FileReady::StopCheck:
            return;
        }
    }

    // An error of a gate stops the check before anything is written.
    QList<int> accepted;
    for (const UpgradeGate& gate : upgradeGates()) {
        if (!ready.contains(gate.file)) {
            continue;
        }
        UpgradeResult error;
        const int answer = gnfVerUpCheck(gate.step, pathOf(gate.file), ask, &error);
        if (error) {
            reportStop(error, ask);
            return;
        }
        if (answer == 1) {
            accepted << gate.step;
        }
    }
    if (accepted.isEmpty()) {
        return;
    }

    // Main database steps first, then the environment's, each in step order; a
    // file is compacted once when one of its steps changed it. A step that fails
    // stops the check with its error (its own changes are undone); the end is
    // reported only when every accepted step ran.
    for (const UpgradeFile file : {UpgradeFile::Main, UpgradeFile::Environment}) {
        QList<int> steps;
        for (const UpgradeGate& gate : upgradeGates()) {
            if (gate.file == file && accepted.contains(gate.step)) {
                steps << gate.step;
            }
        }
        std::sort(steps.begin(), steps.end());
        bool changed = false;
        for (const int step : steps) {
            UpgradeResult error;
            const StepOutcome outcome = gnsVerUpExec(step, pathOf(file), ask, &error);
            if (outcome == StepOutcome::Failed) {
                reportStop(error, ask);
                return;
            }
            changed = outcome == StepOutcome::Changed || changed;
        }
        if (changed) {
            compact ? compact(pathOf(file)) : gnfDbCompact(pathOf(file), ask);
        }
    }
    ask(upgradeEndMessage());
}

} // namespace vek::menu
