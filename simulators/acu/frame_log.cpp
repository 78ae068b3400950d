/*
 * Turns one payload into one line of text: an arrow and code name, the decoded fields, then the
 * raw bytes in hex. DescribeFrame picks the decoder by direction, because the same code has
 * different layouts as a request and as an answer. Requests mostly go through the readers of the
 * payload codec, while answers are decoded here by fixed offsets that have to match what the codec
 * writes. The hex part covers the whole payload, so nothing is lost when the fields can't be
 * decoded.
 */
#include "simulators/acu/frame_log.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "controller/protocol/acu_codes.h"
#include "simulators/acu/payload_codec.h"

namespace orv::acusim {

namespace {

std::string Format(const char* format, auto... values) {
    // Each call yields at most 159 characters, and snprintf cuts off the rest. Longer lines are
    // therefore joined from several calls, and texts from the payload are added through Quoted.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// A byte outside printable ASCII is shown as '.'.
char Printable(uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
}

std::string Quoted(const uint8_t* begin, const uint8_t* end) {
    std::string text = "\"";
    for (const uint8_t* p = begin; p != end; ++p) {
        text += Printable(*p);
    }
    return text + "\"";
}

template <size_t N>
std::string Quoted(const Text<N>& text) {
    return Quoted(text.data(), text.data() + N);
}

std::string Degrees(int32_t value100) {
    return Format("%c%d.%02d", value100 > 0 ? '+' : '-', std::abs(value100) / 100,
                  std::abs(value100) % 100);
}

// Signed values read one after the other, each shown as " name=+1.23".
std::string SignedFields(PayloadReader& r, std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) {
        // One read per pass, so the names have to be listed in payload order.
        text += Format(" %s=", name) + Degrees(r.Signed());
    }
    return text;
}

std::string SatelliteFields(const SatelliteEntry& s) {
    // The longitude is in tenths of a degree: 192 with 'E' prints as 19.2E.
    return Format(" number=%u name=", s.number) + Quoted(s.name) +
           Format(" longitude=%u.%u%c", s.longitude10 / 10, s.longitude10 % 10,
                  Printable(s.hemisphere));
}

std::string RegionFields(const RegionBlock& b) {
    return Format(" continent=%u region=%u name=", b.key.first, b.key.second) +
           Quoted(b.region.name) +
           Format(" satellites=%zu target=%u", b.region.satelliteNumbers.size(),
                  b.region.targetIndex);
}

std::string RequestFields(PayloadView p) {
    // Starts at 1 because byte 0 is the code. Only the move requests at the end use this reader;
    // the block readers make their own.
    PayloadReader r(p, 1);
    switch (p.Code()) {
        case SATELLITE_INFO:
            return Format(" index=%u", p.At(1));
        case TARGET_CHANGE:
            return Format(" target=%u", p.At(1));
        case SET_DISEQC:
            return Format(" diseqc=%u", p.At(1));
        case DATA_UPDATE_BEGIN:
            // A header sent with no region selected prints as selected=255/255.
            if (const auto h = ReadUpdateHeader(p)) {
                return Format(" data_id=%u selected=%u/%u", h->dataId, h->continent, h->region);
            }
            break;
        case DATA_LOAD_REGION:
        case DATA_UPDATE_REGION:
            // The reader also returns nothing for a region key or satellite count beyond the
            // tables, so such a block ends up at "(too short)" as well.
            if (const auto b = ReadRegionBlock(p)) {
                return RegionFields(*b);
            }
            break;
        case DATA_LOAD_SATELLITE:
        case DATA_UPDATE_SATELLITE:
            if (const auto s = ReadSatelliteBlock(p)) {
                return SatelliteFields(*s);
            }
            break;
        case EDIT_SATELLITE:
            if (const auto e = ReadSatelliteEdit(p)) {
                return Format(" index=%u", e->index) + SatelliteFields(e->satellite);
            }
            break;
        case SET_LOCAL_FREQUENCY:
            if (const auto lf = ReadLocalFrequency(p)) {
                // The oscillator is present only for LNB type 0; for other types lo=0 means that
                // none was sent.
                return Format(" lnb=%u lo=%u", lf->lnbType, lf->singleLo.value_or(0));
            }
            break;
        case SET_ANTENNA_PARAMETERS:
            if (const auto b = ReadParameterBlock(p)) {
                return Format(" scale=%u detect=%u tracking=%u el_adjust=", b->set.trackingScale100,
                              b->set.detectLevelThreshold, b->set.trackingLevelThreshold) +
                       Degrees(b->common.elAdjust100) +
                       " skew_adjust=" + Degrees(b->common.skewAdjust100);
            }
            break;
        case MOVE_TO_POSITION:
            return SignedFields(r, {"az", "el"});
        case MOVE_AZ:
            return SignedFields(r, {"az"});
        case MOVE_EL:
            return SignedFields(r, {"el"});
        case MOVE_SKEW:
            return SignedFields(r, {"skew"});
        default:
            return "";
    }
    // Reached only by the cases that break after their reader returned nothing. Codes without
    // fields return an empty text from the default case.
    return " (too short)";
}

std::string AnswerFields(PayloadView p) {
    PayloadReader r(p, 1);
    switch (p.Code()) {
        case CONNECT:
            return Format(" state=%u", p.At(1));
        case ANTENNA_INFO: {
            // Bytes 1 to 3 hold kind, model and variant, so the name starts at 4 and the serial
            // number at 24.
            PayloadReader texts(p, 4);
            // Read into a variable first: the operands of + have no fixed order of evaluation, so
            // two reads in one expression could swap name and serial number.
            const Text<20> model = texts.Bytes<20>();
            return Format(" kind=%u model=%u variant=%u name=", p.At(1), p.At(2), p.At(3)) +
                   Quoted(model) + " serial=" + Quoted(texts.Bytes<12>());
        }
        case REGION_INFO: {
            // Separate statements keep the reads in payload order, which function arguments would
            // not guarantee.
            const uint8_t continent = r.U8();
            const uint8_t region = r.U8();
            const uint8_t regions = r.U8();
            const Text<12> name = r.Bytes<12>();
            // The name fills bytes 4 to 15, which puts the satellite count at 16 and the target
            // index at 17, as WriteRegionTail lays them out.
            return Format(" continent=%u region=%u of %u name=", continent, region, regions) +
                   Quoted(name) + Format(" satellites=%u target=%u", p.At(16), p.At(17));
        }
        case SATELLITE_INFO: {
            const uint8_t index = r.U8();
            const uint8_t number = r.U8();
            const Text<10> name = r.Bytes<10>();
            const uint16_t longitude = r.U16();
            return Format(" index=%u number=%u name=", index, number) + Quoted(name) +
                   Format(" longitude=%u.%u%c", longitude / 10, longitude % 10,
                          Printable(p.At(15)));
        }
        case STATUS: {
            // The position (bytes 6 to 11) and the receiver state (12 to 15) are not decoded and
            // appear only in the hex part.
            PayloadReader axes(p, 16);
            return Format(" target=%u state=%u signal=%u gps=%u", p.At(1), p.At(2), p.U16(3),
                          p.At(5)) +
                   SignedFields(axes, {"az", "el", "skew"});
        }
        case SETUP_MODE: {
            PayloadReader axes(p, 2);
            return Format(" state=%u", p.At(1)) + SignedFields(axes, {"az", "el", "skew"});
        }
        case DIAGNOSIS_ITEM:
            return Format(" item=%u", p.At(1));
        case DIAGNOSIS_RESULT:
            return Format(" item=%u result=%c", p.At(1), Printable(p.At(2)));
        case FACTORY_SETTING:
            return Format(" total=%u", p.U16(1));
        case FACTORY_PROGRESS:
            return Format(" done=%u", p.U16(1));
        default:
            return "";
    }
}

}  // namespace

std::string DescribeFrame(Direction direction, PayloadView payload) {
    const char* name = AcuCodeName(payload.Code());
    std::string line = direction == Direction::kIn ? "<- " : "-> ";
    // A code without a name is shown by its number, for example "code 200".
    line += *name != '\0' ? name : Format("code %u", payload.Code());
    // Relies on the LCD codes forming one unbroken range from LCD_WRITE_1 to LCD_READ_5. A payload
    // of just the code has no text and takes the other branch.
    if (payload.Code() >= LCD_WRITE_1 && payload.Code() <= LCD_READ_5 && payload.length > 1) {
        line += " text=" + Quoted(payload.data + 1, payload.data + payload.length);
    } else {
        line += direction == Direction::kIn ? RequestFields(payload) : AnswerFields(payload);
    }
    line += " [";
    for (size_t i = 0; i < payload.length; ++i) {
        line += Format(i == 0 ? "%02X" : " %02X", payload.data[i]);
    }
    return line + "]";
}

}  // namespace orv::acusim
