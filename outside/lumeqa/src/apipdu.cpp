/*
 * Sends one caller-built request over an open link and returns the answer bytes unparsed beside a
 * result code.
 */
#include "linkresult.h"
#include "lumeqa/pdu.h"
#include "rtu/wireprotocol.h"
#include "state.h"

#include <new>

namespace lumeqa {

PduAnswer exchangePdu(int handle, std::span<const std::uint8_t> request) {
    if (request.empty() || request.size() > rtu::wire::kMaxFrame - 4) {
        return {code(LinkResult::Argument), {}};
    }
    // This reference keeps the link alive through the exchange, even if another thread closes the
    // handle meanwhile.
    const std::shared_ptr<const Link> link = linkTable().find(handle);
    if (!link) {
        return {code(LinkResult::Handle), {}};
    }
    try {
        Reply reply = link->transport->exchange(link->station, request, link->timeout);
        return {code(reply.result), std::move(reply.answer)};
    } catch (const std::bad_alloc&) {
        return {code(LinkResult::Internal), {}};
    }
}

} // namespace lumeqa
