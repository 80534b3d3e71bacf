#pragma once

namespace Firebird {
class IMaster;
}

namespace zestawak::database {

// Firebird's master interface, from which every other interface of the client library comes.
// The one place that reaches the client library itself.
Firebird::IMaster* master();

} // namespace zestawak::database
