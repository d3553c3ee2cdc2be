#pragma once

#include <QString>

#include <cstdint>

namespace vek {

// Answers about the running system, for the run-as-administrator refusal of the
// menu and of the prefecture update, and the folder offered by the data-set switch.

// 1 when the user has administrator rights (on this platform: the effective user
// is root), else 0.
std::int16_t gnfIsAdmin();
// 1 exactly when the administrator test answered 1; 0 for any other answer.
std::int16_t adminCode(int adminTestAnswer);

// Operating-system generation code: 0 other, 1 NT 6.0, 2 NT 6.1, 3 NT 6.2 or a
// later minor number. Always 0 on this platform, so the refusals never fire.
std::int16_t gnfOsVersion();
// The code for a version query: 0 when the query failed, the platform id is not 2
// (NT family) or the major version is not 6.
std::int16_t osVersionCode(bool queryOk, std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);

// The user's local data folder ($XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share), created when missing; without a trailing "/". Empty when it
// cannot be found or made.
QString gnfLocalAppData();

// The help page address of the run-as-administrator warning: "http://", the host
// of [HELP] HOST in the deployment settings file and "/web/kersio.html"; empty
// when the host is not set.
QString helpPageAddress();
// The four lines of the run-as-administrator warning joined by CR LF, the last
// being the help page address (empty when it is not set).
QString adminWarningText(const QString& helpAddress);

} // namespace vek
