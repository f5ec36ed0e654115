#pragma once
// Where MasterInfo's answers come from: one request at a time, begun and polled on the game
// thread. The local provider answers from the machine's clock; the HTTP provider asks the
// service on a worker thread. Both answer with the reply's text, so every answer takes the same
// path through MasterInfo (logged, parsed, kept or refused).
#include <optional>
#include <string>

namespace game {

// The end of one request.
struct MasterInfoReply {
    bool done = false;  // the exchange ran to its end (false when it was cut short)
    std::string error;  // what went wrong; empty when nothing did
    std::string text;   // the reply's body
};

class MasterInfoSource {
public:
    virtual ~MasterInfoSource() = default;
    // Begins one request for this client's version; returns the address it asks, for the log.
    // MasterInfo never begins a request while one is out.
    virtual std::string Begin(int version) = 0;
    // Polled once a frame while a request is out: the reply once the request has ended, once.
    virtual std::optional<MasterInfoReply> Poll() = 0;
    // Gives up the request that is out; a reply that comes after is dropped.
    virtual void Cancel() = 0;
};

}  // namespace game
