/*
 * Builds the inputs ComposeDocument takes for one invoice (a queue row, one line and a document
 * context) and fixes the compact JSON and signing text the tests expect from them. The amounts
 * agree with each other. The line's 2 × 1000 gives 2000. Less the 100 discount, that is the 1900
 * shown as tadis and adis. Ten percent of 1900 is the 190 tax, and 1900 + 190 gives the 2090
 * total.
 */
#pragma once
// One invoice of one row, as the queue row, its line and the expected document bytes.
#include "core/taxsystem/invoicepayload.h"

namespace Sample {

inline MoadianRow row()
{
    MoadianRow r;
    r.MoadianId = 7;
    r.FactorId = 3;
    r.BillType = 1;
    r.BillSubject = 1;
    r.UniqueNo = QStringLiteral("A1B2C304CDB003B9ACA008");
    r.inno = QStringLiteral("1000000000");
    // These invoice milliseconds become indatim in the document, while context().nowMillis, 100
    // seconds later, becomes indati2m.
    r.fac_unix = QStringLiteral("1700000000000");
    r.PersonGroupId = 1;
    r.NationalCode = QStringLiteral("0012345678");
    r.SumPrice = 2000;
    r.SumTakhfif = 100;
    r.SumTax = 190;
    r.TotalPrice = 2090;
    return r;
}

inline InvoiceLine line()
{
    InvoiceLine l;
    l.TaxCode = QStringLiteral("2720000114542");
    l.KalaName = QStringLiteral("کالا A/B");
    l.Number = 2;
    l.VahedId = 164;
    l.Price = 1000;
    l.SumPrice = 2000;
    l.Takhfif = 100;
    l.Tax = 190;
    l.TotalPrice = 2090;
    return l;
}

inline DocumentContext context()
{
    DocumentContext c;
    c.sellerNationalCode = QStringLiteral("1234567890");
    c.taxValue = QStringLiteral("10");
    // 1000000000 is 3B9ACA00 in hexadecimal, and the document's inno is that text padded to ten
    // characters.
    c.serial = 1000000000;
    c.nowMillis = 1700000100000;
    return c;
}

// Equal to context().nowMillis. UseFakeTaxSystem gives the fake server this send time, so the
// program and the server agree on the current moment.
inline constexpr qint64 NowMillis = 1700000100000;

// The compact document of row() with line().
inline const char *const Document =
    R"({"header":{"taxid":"A1B2C304CDB003B9ACA008","indatim":1700000000000,"indati2m":1700000100000,"inty":1,)"
    R"("inno":"003B9ACA00","irtaxid":null,"inp":1,"ins":1,"tins":"1234567890","tob":1,"bid":null,)"
    R"("tinb":"0012345678","sbc":null,"bpc":null,"bbc":null,"ft":null,"bpn":null,"scln":null,"scc":null,)"
    R"("crn":null,"billid":null,"tprdis":2000,"tdis":100,"tadis":1900,"tvam":190,"todam":0,"tbill":2090,)"
    R"("setm":1,"cap":2090,"insp":0,"tvop":null,"tax17":null},"body":[{"sstid":"2720000114542",)"
    R"("sstt":"کالا A\/B","am":2,"mu":"164","fee":1000,"cfee":null,"cut":null,"exr":null,"prdis":2000,)"
    R"("dis":100,"adis":1900,"vra":10,"vam":190,"odt":null,"odr":null,"odam":null,"olt":null,"olr":null,)"
    R"("olam":null,"consfee":null,"spro":null,"bros":null,"tcpbs":null,"cop":null,"vop":null,"bsrn":null,)"
    R"("tsstam":2090}],"payments":[{"iinn":null,"acn":null,"trmn":null,"trn":null,"pcn":null,"pid":null,)"
    R"("pdt":null}],"extension":null})";

// Its signing text.
inline const char *const SigningText =
    "1900#2#############100###1000#164#############2000###2720000114542#کالا A\\/B###2090#190###10#############"
    "2090#####1700000100000#1700000000000#003B9ACA00#1#1#0#1#########1#1900###A1B2C304CDB003B9ACA008#2090#100#"
    "0012345678#1234567890#1#0#2000#190################";

} // namespace Sample
