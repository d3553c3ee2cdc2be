/*
 * Gives each test a DbFixture filled with sample data. The constructor saves VEK_MEDIA_ROOTS and
 * VEK_DEPLOY_INI and points them at this fixture's folders. It then builds or reuses the cached
 * sample set for its options, copies that set's data and media folders in, and writes deploy.ini.
 * The destructor puts both variables back, unsetting any that were unset before. The cached sets
 * live in one temporary root for the whole process, keyed by options and guarded by a mutex.
 */
#include "sample_fixture.h"

#include "db_create.h"
#include "table_schema.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QTemporaryDir>

#include <memory>

namespace vek::testing {
namespace {

// Keeps "unset" apart from "set to empty", so restoreEnv can unset the variable again instead of
// leaving it empty.
std::optional<QByteArray> saveEnv(const char* name)
{
    if (qEnvironmentVariableIsSet(name)) {
        return qgetenv(name);
    }
    return std::nullopt;
}

void restoreEnv(const char* name, const std::optional<QByteArray>& value)
{
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

// The sample data sets made so far in this process, by options: a folder with
// data/ and media/ each.
QString cachedSet(const sample::SampleOptions& options, QString* error)
{
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> root;
    static QMap<QString, QString> made;
    const QMutexLocker lock(&mutex);
    // The key, for example "50-3-7" for 50 staff, 3 years and seed 7, is also the set's folder
    // name under the root.
    const QString key = QStringLiteral("%1-%2-%3").arg(options.staffCount).arg(options.years).arg(options.seed);
    if (made.contains(key)) {
        return made.value(key);
    }
    // The root is made on first use and kept until the process ends, so every set made stays on
    // disk for later fixtures.
    if (!root) {
        root = std::make_unique<QTemporaryDir>();
    }
    const QString dir = root->path() + u'/' + key;
    if (!root->isValid() || !QDir().mkpath(dir + QStringLiteral("/data"))) {
        *error = QStringLiteral("cannot make the sample data folder");
        return {};
    }
    *error = db::createDeliveredFiles(dir + QStringLiteral("/data"), TableSchema::kFinalStep);
    if (error->isEmpty()) {
        *error = sample::fillSampleData(dir + QStringLiteral("/data"), options);
    }
    if (error->isEmpty()) {
        *error = sample::writeSampleMedium(dir + QStringLiteral("/media"), options);
    }
    // A failed set is removed and not cached, so the next fixture with these options tries again
    // from scratch.
    if (!error->isEmpty()) {
        QDir(dir).removeRecursively();
        return {};
    }
    made.insert(key, dir);
    return dir;
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) {
        return false;
    }
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        // Any existing file is removed first, because QFile::copy does not overwrite an existing
        // destination.
        QFile::remove(to + u'/' + name);
        if (!QFile::copy(from + u'/' + name, to + u'/' + name)) {
            return false;
        }
        // Owner read and write are set on every copy, so tests can change their own copy whatever
        // permissions the cached files have.
        QFile(to + u'/' + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace

SampleFixture::SampleFixture(const sample::SampleOptions& options)
    : DbFixture(Layout::Final), options_(options), facts_(sample::sampleFacts())
{
    // Both values are saved before anything can fail, because the destructor restores them
    // unconditionally.
    oldMediaRoots_ = saveEnv("VEK_MEDIA_ROOTS");
    oldDeployIni_ = saveEnv("VEK_DEPLOY_INI");
    qputenv("VEK_MEDIA_ROOTS", QFile::encodeName(mediaDir()));
    qputenv("VEK_DEPLOY_INI", QFile::encodeName(deployIniPath()));
    // When the base fixture failed, error_ stays empty and ok() is still false through
    // DbFixture::ok().
    if (!DbFixture::ok()) {
        return;
    }
    const QString set = cachedSet(options_, &error_);
    if (!error_.isEmpty()) {
        return;
    }
    if (!copyFolder(set + QStringLiteral("/data"), dataDir())
        || !copyFolder(set + QStringLiteral("/media"), mediaDir())) {
        error_ = QStringLiteral("cannot copy the sample data into ") + root();
        return;
    }
    // An empty text means success; any other text becomes the fixture's error.
    error_ = sample::writeSampleDeploySettings(deployIniPath());
}

SampleFixture::~SampleFixture()
{
    restoreEnv("VEK_MEDIA_ROOTS", oldMediaRoots_);
    restoreEnv("VEK_DEPLOY_INI", oldDeployIni_);
}

} // namespace vek::testing
