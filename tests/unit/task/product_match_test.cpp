// Which records are the product's: the task's answer, whether it asks the
// directory for a record's full code or knows it from an earlier record, is
// the full-code comparison's (GetSymbolCode against the product without
// regard to case) for every record: other exchanges, other symbols, other
// letter cases, blanks, codes with full stops, new days, a changed product.
#include <string>
#include <vector>

#include "marketdata/symbol_directory.h"
#include "sim/libs/brennic_sim.h"
#include "sim/libs/tarsel_sim.h"
#include "trigger_fixture.h"

using namespace task_test;

namespace {

struct RecordCase {
    const char* pszSymbol;
    std::int16_t nExchange;
    std::uint16_t nType;
};

// Exchanges besides the data set's: the product's code on another number,
// its code in other letters, a longer code, an empty one, codes with and
// without a full stop.
void AddExchanges() {
    TarselSimSetExchange(77, "TF");
    TarselSimSetExchange(78, "tf");
    TarselSimSetExchange(79, "TFX");
    TarselSimSetExchange(80, "");
    TarselSimSetExchange(98, "C");
    TarselSimSetExchange(99, "B.C");
}

const RecordCase kRecords[] = {
    {"TXF", 2, 1},  {"txf", 2, 1},  {" TXF\t", 2, 2}, {"TXF", 77, 1}, {"TXF", 78, 2}, {"TXF", 79, 1},
    {"TXF", 80, 1}, {"TXF", 5, 1},  {"TXO", 2, 1},    {"TX", 2, 1},   {"TXFF", 2, 1}, {"TXF.TF", 2, 1},
    {"TXF", 2, 0},  {"tXf", 78, 0}, {"A.B", 98, 1},   {"A", 99, 1},   {"a.b", 98, 2}, {"A.B", 99, 1},
    {"   ", 2, 1},  {"", 2, 1},     {"A", 98, 1},     {"TXF", 2, 2},  {"TXF", 77, 0}, {"2330", 1, 1},
};

class ProductMatch : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        AddExchanges();
    }
    void TearDown() override {
        TriggerFixture::TearDown();
        EXPECT_TRUE(LoadDefaultMarketData());
    }
    void ArmOn(const char* pszProduct) {
        RenewTask();
        m_host.m_request.m_strProdID = pszProduct;
        Arm("1", "200", "10");
    }
    // Whether 10:00:00 is inside one of the sessions the stock-key library
    // gives the code.
    static bool InSessionAtTen(const CString& strCode) {
        long arrWords[4];
        BrennicSimGetSessions(strCode.GetString(), arrWords);
        for (int i = 0; i < 4; ++i) {
            const long nWord = arrWords[i];
            if (nWord != -1 && (nWord / 10000) * 100 <= 100000 && 100000 <= (nWord % 10000) * 100) return true;
        }
        return false;
    }
    // Feeds one record: whether the task counted it must be the full-code
    // comparison's answer, and a record counted is in session as the code
    // the directory makes is; one refused outside its sessions names that
    // code.
    void ExpectAsFullCode(const RecordCase& c, const char* pszProduct) {
        TickSpec t = VolumeTick(2305, 5);
        t.pszSymbol = c.pszSymbol;
        t.nExchange = c.nExchange;
        t.nType = c.nType;
        const CQuoteBytes bytes = BuildTick(t);
        const CString strCode = GetSymbolCode(bytes.Record());
        const bool bProduct = CompareTextNoCase(strCode, pszProduct) == 0;
        m_host.m_log.Clear();
        const CheckResult r = Check(t);
        SCOPED_TRACE(testing::Message() << "product '" << pszProduct << "', record '" << c.pszSymbol << "' on "
                                        << c.nExchange << " type " << c.nType << ", full code '" << strCode << "'");
        EXPECT_EQ(!m_host.m_log.Lines().empty(), bProduct);
        if (!bProduct) {
            EXPECT_EQ(r.bResult, FALSE);
        }
        const std::vector<std::string> arrRefused = LogLines(2);
        if (bProduct) {
            EXPECT_EQ(arrRefused.empty(), strCode.GetLength() > 0 && InSessionAtTen(strCode));
        }
        for (const std::string& s : arrRefused)
            EXPECT_EQ(
                s, "CduVovidOvir_Pelk_POVCheckPrice::CheckTime Fail - Symbol:" + std::string(strCode) + " Time:100000");
    }
};

}  // namespace

// Every record in turn, three times over (the product's exchange unknown,
// then learnt from its records), and each record again between two records
// of the product, for products in other letters, with full stops, without
// one and without a code.
TEST_F(ProductMatch, EveryRecordIsTheFullCodeComparisonsAnswer) {
    for (const char* pszProduct : {"TXF.TF", "txf.Tf", "A.B.C", "TXF.tf", "TXF", ""}) {
        ArmOn(pszProduct);
        for (int nPass = 0; nPass < 3; ++nPass)
            for (const RecordCase& c : kRecords) ExpectAsFullCode(c, pszProduct);
        for (const RecordCase& c : kRecords) {
            ExpectAsFullCode(kRecords[0], pszProduct);
            ExpectAsFullCode(c, pszProduct);
            ExpectAsFullCode(kRecords[0], pszProduct);
        }
    }
}

// The exchange learnt belongs to the product it was learnt for: a new
// product, or new ids, forget it.
TEST_F(ProductMatch, AChangedProductForgetsTheExchangeLearnt) {
    ArmOn("TXF.TF");
    ExpectAsFullCode({"TXF", 2, 1}, "TXF.TF");
    ExpectAsFullCode({"TXF", 2, 1}, "TXF.TF");
    for (const char* pszProduct : {"TXF.TW", "TXF.tf", "TXF.TF"}) {
        m_host.m_request.m_strProdID = pszProduct;
        ASSERT_EQ(m_pTask->CopySettingData(&m_host.m_request), 1);
        for (const RecordCase& c : {RecordCase{"TXF", 2, 1}, RecordCase{"TXF", 78, 1}, RecordCase{"TXF", 2, 1}})
            ExpectAsFullCode(c, pszProduct);
        m_pTask->SetTaskIds(kRuleId, kTaskId);
        ExpectAsFullCode({"TXF", 2, 1}, pszProduct);
    }
}

// The directory's codes of exchanges hold for a trading day: a new day's
// first record asks again, and what it says holds from then on.
TEST_F(ProductMatch, ANewDaysFirstRecordAsksTheDirectoryAgain) {
    ArmOn("TXF.TF");
    for (const char* pszExchange : {"TW", "TF", "tf", "TF"}) {
        ExpectAsFullCode({"TXF", 2, 1}, "TXF.TF");
        ExpectAsFullCode({"TXF", 2, 1}, "TXF.TF");
        TarselSimSetExchange(2, pszExchange);
        for (const RecordCase& c : {RecordCase{"TXF", 2, 0}, RecordCase{"TXF", 2, 1}, RecordCase{"TXF", 2, 2}})
            ExpectAsFullCode(c, "TXF.TF");
    }
}
