// Whatever a learner types as a date, and whatever the account server sends
// back, is read without a fault, and a date that reads writes back the same.
#include "app/shell/AccountReply.h"
#include "app/shell/DateCulture.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const DateCulture* culture : {&DateCulture::Invariant(), &DateCulture::EnglishUnitedStates(),
                                       &DateCulture::ChineseTaiwan(), &DateCulture::ChineseMainland()}) {
        auto parsed = culture->Parse(text);
        if (!parsed) continue;
        auto again = culture->Parse(culture->Format(*parsed));
        // The general form keeps whole seconds only.
        if (!again || again->Ticks() / LocalDateTime::kTicksPerSecond !=
                          parsed->Ticks() / LocalDateTime::kTicksPerSecond)
            std::abort();
    }
    Okavel::HttpReply reply;
    reply.ok = true;
    reply.status = 200;
    reply.result = Okavel::HttpReply::Result::Success;
    reply.text = text;
    auto read = AccountReply::Read(reply, "fuzz");
    if (read.IsAnswered()) AccountReply::Text(read.object, "token");
    return 0;
}
