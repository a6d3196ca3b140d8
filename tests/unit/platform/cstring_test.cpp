#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/afx.h"
#include "support/call_slot.h"

TEST(CString, FindMidLeftRightTrim) {
    CString s("  _#F05=abc_#F06=1,  ");
    EXPECT_EQ(s.Find("_#F05="), 2);
    EXPECT_EQ(s.Find("_#F06=", 3), 11);
    EXPECT_EQ(s.Find("_#F07="), -1);
    EXPECT_EQ(s.Find("x", 100), -1);
    EXPECT_EQ(s.Find('a'), 8);
    EXPECT_EQ(s.Mid(8, 3), "abc");
    EXPECT_EQ(s.Mid(8, -1), "");
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Left(4), "  _#");
    EXPECT_EQ(s.Right(3), ",  ");
    EXPECT_EQ(CString(s).Trim(), "_#F05=abc_#F06=1,");
    EXPECT_EQ(CString(" \t\r\n").Trim(), "");
}

TEST(CString, CompareWithAndWithoutCase) {
    EXPECT_EQ(CString("2330.TW").CompareNoCase("2330.tw"), 0);
    EXPECT_NE(CString("2330.TW").Compare("2330.tw"), 0);
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE(CString("a") != CString("b"));
}

TEST(CString, FormatFollowsPrintf) {
    CString s;
    s.Format("%s_#F%02d=%d,%s,", "x", 6, 3, "2024/01/02_09:00:00");
    EXPECT_EQ(s, "x_#F06=3,2024/01/02_09:00:00,");
    s.Format("%.4f|%.0f|[%.4d]|%.*f", 101.5, 2500.0, 77, 1, 60.0);
    EXPECT_EQ(s, "101.5000|2500|[0077]|60.0");
    s.Format("%.2f", -1.5);
    EXPECT_EQ(s, "-1.50");
    s.AppendFormat("%d", INT_MIN);
    EXPECT_EQ(s, "-1.50-2147483648");
}

// Short texts are formatted once on the stack, longer ones again at their
// length: both give printf's text, at every length around the switch, and a
// string may format or append itself.
TEST(CString, FormatOfEveryLengthAndOfItself) {
    for (int nWidth : {0, 1, 254, 255, 256, 510, 511, 512, 513, 4000}) {
        SCOPED_TRACE(nWidth);
        const std::string strPadded = std::string(static_cast<size_t>(nWidth), ' ') + "7";
        CString s("keep");
        s.Format("%*d", nWidth + 1, 7);
        EXPECT_EQ(std::string(s.GetString()), strPadded);
        EXPECT_EQ(s.GetLength(), nWidth + 1);
        CString t("ab");
        t.AppendFormat("%*d|%s", nWidth + 1, 7, t.GetString());
        EXPECT_EQ(std::string(t.GetString()), "ab" + strPadded + "|ab");
        t.Format("%s%s", t.GetString(), "!");
        EXPECT_EQ(std::string(t.GetString()), "ab" + strPadded + "|ab!");
    }
    CString e("x");
    e.Format("%s", "");
    EXPECT_TRUE(e.IsEmpty());
    e.AppendFormat("%s", "");
    EXPECT_STREQ(e.GetString(), "");
}

TEST(CString, CopyMoveAppendSelf) {
    CString a("abc");
    CString b(a);
    b += b;
    EXPECT_EQ(b, "abcabc");
    CString c(std::move(b));
    EXPECT_EQ(c, "abcabc");
    EXPECT_TRUE(b.IsEmpty());
    c = c.Mid(1, 2);
    EXPECT_EQ(c, "bc");
    // A text assigned from inside its own buffer (its tail, or itself).
    CString d("key=value");
    d = d.GetString() + 4;
    EXPECT_EQ(d, "value");
    d = d.GetString();
    EXPECT_EQ(d, "value");
    CString big;
    for (int i = 0; i < 10000; ++i) big += 'x';
    EXPECT_EQ(big.GetLength(), 10000);
    EXPECT_EQ(CString("a,b,a").Replace("a", "zz"), 2);
}

TEST(CString, OutOfRangeIndexRaisesInvalidArgument) {
    CString s("ab");
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
}

namespace {

// What a host's operation that takes a text by value does with it: reads
// it, keeps a copy, changes it; the text ends with the call.
struct CReceived {
    std::string strRead;
    CString strKept;
};
CReceived Receive(CString strText, void (*change)(CString&)) {
    CReceived r;
    r.strRead = std::string(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    r.strKept = strText;
    if (change != nullptr) change(strText);
    return r;
}

// Every way a text is changed in place or replaced.
void (*const arrChanges[])(CString&) = {
    nullptr,
    [](CString& s) { s.TrimRight(); },
    [](CString& s) { s.TrimLeft(); },
    [](CString& s) { s.MakeUpper(); },
    [](CString& s) { s += "!"; },
    [](CString& s) { s = ""; },
    [](CString& s) { s = "other"; },
    [](CString& s) { s.Empty(); },
    [](CString& s) { s.Replace("x", "y"); },
    [](CString& s) {
        char* p = s.GetBuffer(3);
        p[0] = 'Z';
        p[1] = 0;
        s.ReleaseBuffer();
    },
    [](CString& s) { s.ReleaseBuffer(1); },
    [](CString& s) { s.Format("%s%s", s.GetString(), s.GetString()); },
};

}  // namespace

// A lent text reads as its original; whatever the receiver does with it (a
// copy, a change of every kind) leaves the original and the lender's bytes
// alone, a copy outlives the lender, and ending it frees nothing (the
// sanitizer's build would stop at a free of the lender's bytes).
TEST(CString, ALentTextIsReadAndCopiedButNeverFreedOrChangedInPlace) {
    const std::string strLong(200, 'L');
    for (const char* pszOriginal : {"  txf.tf\t", "TXF.TF", "", strLong.c_str()}) {
        for (auto change : arrChanges) {
            SCOPED_TRACE(pszOriginal);
            const CString strOriginal(pszOriginal);
            CReceived r;
            CString strChanged;
            {
                CLentText lent(strOriginal);
                r = Receive(lent.Text(), change);
                CString strLent = lent.Text();
                if (change != nullptr) change(strLent);
                strChanged = strLent;
                EXPECT_EQ(std::string(lent.Text().GetString()), pszOriginal);
            }
            EXPECT_EQ(r.strRead, pszOriginal);
            EXPECT_EQ(std::string(r.strKept.GetString()), pszOriginal);
            EXPECT_EQ(r.strKept.GetLength(), static_cast<int>(std::strlen(pszOriginal)));
            EXPECT_EQ(std::string(strOriginal.GetString()), pszOriginal);
            // The change made to a lent text is the change made to a copy.
            CString strCopy(pszOriginal);
            if (change != nullptr) change(strCopy);
            EXPECT_EQ(std::string(strChanged.GetString()), std::string(strCopy.GetString()));
            EXPECT_EQ(strChanged.GetLength(), strCopy.GetLength());
        }
    }
}

// Texts placed in a room read as their originals, and every change made to
// one is the change made to a copy of it: it leaves the room's bytes (its
// neighbours' among them) as they were, a copy outlives the room, and ending
// a placed text frees nothing (the sanitizer's build would stop at a free of
// the room's bytes).
TEST(CString, ATextPlacedInARoomIsCopiedOutBeforeItChangesAndNeverFreed) {
    const std::string strLong(300, 'L');
    const char* arrTexts[] = {"  txf.tf\t", "", "TXF.TF", strLong.c_str(), "a"};
    size_t nRoom = 0;
    for (const char* psz : arrTexts) nRoom += CTextRoom::BytesFor(static_cast<int>(std::strlen(psz)));
    EXPECT_EQ(CTextRoom::BytesFor(0), 0u);
    EXPECT_EQ(CTextRoom::BytesFor(1) % alignof(int), 0u);
    for (auto change : arrChanges) {
        std::vector<int> arrRoom(nRoom / sizeof(int));
        ASSERT_EQ(arrRoom.size() * sizeof(int), nRoom);
        char* pRoom = reinterpret_cast<char*>(arrRoom.data());
        std::vector<CString> arrPlaced(std::size(arrTexts), CString("before"));
        size_t nUsed = 0;
        for (size_t i = 0; i < std::size(arrTexts); ++i)
            nUsed += CTextRoom::Place(arrPlaced[i], CString(arrTexts[i]), pRoom + nUsed);
        ASSERT_EQ(nUsed, nRoom);
        const std::vector<int> arrBefore = arrRoom;
        std::vector<CString> arrKept;
        for (size_t i = 0; i < std::size(arrTexts); ++i) {
            SCOPED_TRACE(arrTexts[i]);
            EXPECT_EQ(std::string(arrPlaced[i].GetString()), arrTexts[i]);
            EXPECT_EQ(arrPlaced[i].GetLength(), static_cast<int>(std::strlen(arrTexts[i])));
            arrKept.push_back(arrPlaced[i]);
            if (change == nullptr) continue;
            change(arrPlaced[i]);
            CString strCopy(arrTexts[i]);
            change(strCopy);
            EXPECT_EQ(std::string(arrPlaced[i].GetString()), std::string(strCopy.GetString()));
            EXPECT_EQ(arrPlaced[i].GetLength(), strCopy.GetLength());
        }
        EXPECT_EQ(arrRoom, arrBefore);
        arrPlaced.clear();
        std::fill(arrRoom.begin(), arrRoom.end(), -1);
        for (size_t i = 0; i < std::size(arrTexts); ++i) EXPECT_EQ(std::string(arrKept[i].GetString()), arrTexts[i]);
    }
}

// The framework's rules for texts that cross the host boundary, each shown
// where a text of this module meets a manager of another's.
namespace {

CStringData* HeaderOf(const CString& s) { return reinterpret_cast<CStringData*>(const_cast<char*>(s.GetString())) - 1; }

// Another module's manager, as the host has one: it makes its blocks from a
// pool of its own, and counts what it is asked. A block freed that it did
// not make, or twice, is a failure of the test.
class CRecordingStringMgr final : public IAtlStringMgr {
public:
    CRecordingStringMgr() : m_nil{{this, 0, 0, 2}, {0}} {}
    ~CRecordingStringMgr() {
        for (CStringData* p : m_arrLive) ::operator delete(p);
    }
    CRecordingStringMgr(const CRecordingStringMgr&) = delete;
    CRecordingStringMgr& operator=(const CRecordingStringMgr&) = delete;

    CStringData* Allocate(int nAllocLength, int nCharSize) noexcept override {
        ++m_nAllocated;
        auto* p = static_cast<CStringData*>(::operator new(sizeof(CStringData) + nAllocLength * nCharSize + 1));
        *p = CStringData{this, 0, nAllocLength, 1};
        p->chars()[0] = 0;
        m_arrLive.push_back(p);
        return p;
    }
    void Free(CStringData* pData) noexcept override {
        ++m_nFreed;
        auto it = std::find(m_arrLive.begin(), m_arrLive.end(), pData);
        if (pData == &m_nil.header) {
            ADD_FAILURE() << "the manager's empty text was freed";
        } else if (it == m_arrLive.end()) {
            ADD_FAILURE() << "a block this manager did not make, or one freed already, was freed";
        } else {
            m_arrLive.erase(it);
            ::operator delete(pData);
        }
    }
    CStringData* Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept override {
        ++m_nReallocated;
        CStringData* p = Allocate(nAllocLength, nCharSize);
        std::memcpy(p->chars(), pData->chars(), static_cast<size_t>(pData->nDataLength) + 1);
        p->nDataLength = pData->nDataLength;
        --m_nAllocated;
        Free(pData);
        --m_nFreed;
        return p;
    }
    CStringData* GetNilString() noexcept override {
        m_nil.header.AddRef();
        return &m_nil.header;
    }
    IAtlStringMgr* Clone() noexcept override { return this; }

    bool Made(const CString& s) const {
        return std::find(m_arrLive.begin(), m_arrLive.end(), HeaderOf(s)) != m_arrLive.end();
    }
    long NilRefs() const { return m_nil.header.nRefs; }

    int m_nAllocated = 0;
    int m_nReallocated = 0;
    int m_nFreed = 0;
    std::vector<CStringData*> m_arrLive;

private:
    struct {
        CStringData header;
        char ch[4];
    } m_nil;
};

}  // namespace

// The object is the characters' address; the header before them is
// {manager, length, allocated length, references}, and the text ends in a zero.
TEST(CStringRules, TheObjectIsTheCharactersAfterTheFrameworksHeader) {
    static_assert(sizeof(CString) == sizeof(void*), "a text is one pointer wide");
    static_assert(offsetof(CStringData, pStringMgr) == 0 && offsetof(CStringData, nDataLength) == sizeof(void*) &&
                      offsetof(CStringData, nAllocLength) == sizeof(void*) + 4 &&
                      offsetof(CStringData, nRefs) == sizeof(void*) + 8,
                  "the header is the framework's");
    const CString s("2330.TW");
    char* pchObject = nullptr;
    std::memcpy(&pchObject, &s, sizeof pchObject);
    EXPECT_EQ(pchObject, s.GetString());
    const CStringData* h = HeaderOf(s);
    EXPECT_EQ(h->pStringMgr, DefaultStringManager());
    EXPECT_EQ(h->nDataLength, 7);
    EXPECT_GE(h->nAllocLength, 7);
    EXPECT_EQ(h->nRefs, 1);
    EXPECT_EQ(s.GetString()[7], 0);
}

// Copies share the block and count it; a change to one makes it a block of
// its own first; a locked block is copied, never shared.
TEST(CStringRules, CopiesShareAndCountALockedBlockIsCopied) {
    CString a("abc");
    {
        CString b(a);
        CString c;
        c = a;
        EXPECT_EQ(b.GetString(), a.GetString());
        EXPECT_EQ(c.GetString(), a.GetString());
        EXPECT_EQ(HeaderOf(a)->nRefs, 3);
        c += "d";
        EXPECT_NE(c.GetString(), a.GetString());
        EXPECT_EQ(a, "abc");
        EXPECT_EQ(HeaderOf(a)->nRefs, 2);
    }
    EXPECT_EQ(HeaderOf(a)->nRefs, 1);
    a.LockBuffer();
    EXPECT_EQ(HeaderOf(a)->nRefs, -1);
    CString d(a);
    CString e;
    e = a;
    EXPECT_NE(d.GetString(), a.GetString());
    EXPECT_NE(e.GetString(), a.GetString());
    EXPECT_EQ(d, "abc");
    EXPECT_EQ(HeaderOf(a)->nRefs, -1);
    a.UnlockBuffer();
    EXPECT_EQ(HeaderOf(a)->nRefs, 1);
}

// Every manager's empty text is shared by its holders and never freed,
// however many take it and let it go.
TEST(CStringRules, TheSharedEmptyTextIsNeverFreed) {
    CRecordingStringMgr host;
    const long nStart = host.NilRefs();
    {
        std::vector<CString> arrEmpty;
        for (int i = 0; i < 5; ++i) arrEmpty.emplace_back(&host);
        for (int i = 0; i < 5; ++i) arrEmpty.push_back(arrEmpty[static_cast<size_t>(i)]);
        CString strOther(arrEmpty[0]);
        strOther.Empty();
        arrEmpty[1] = strOther;
        EXPECT_GT(host.NilRefs(), nStart);
    }
    EXPECT_EQ(host.NilRefs(), nStart);
    EXPECT_EQ(host.m_nFreed, 0);
    const long nOwnStart = HeaderOf(CString())->nRefs;
    { std::vector<CString> arrOwn(7); }
    EXPECT_EQ(HeaderOf(CString())->nRefs, nOwnStart);
}

// A block goes back to the manager in its own header, whoever lets go of
// it; a text lent by the host (a row's field, an out-parameter) is filled,
// grown and replaced with the host manager's memory, never this module's.
TEST(CStringRules, EveryReleaseAndEveryGrowthGoesThroughTheBlocksOwnManager) {
    CRecordingStringMgr host;
    {
        CString strHost(&host);
        strHost = "kept by the host";
        ASSERT_TRUE(host.Made(strHost));
        CString strShared(strHost);  // this module's copy shares the host's block
        EXPECT_EQ(strShared.GetString(), strHost.GetString());
        strHost.Empty();
        EXPECT_EQ(host.m_nFreed, 0);
    }  // the last holder ends it: through the host's manager
    EXPECT_EQ(host.m_nFreed, 1);
    EXPECT_TRUE(host.m_arrLive.empty());

    CString strRow(&host);  // a field of the host's row
    const CString strMine("a text of the plug-in's own");
    strRow = strMine;
    EXPECT_TRUE(host.Made(strRow));
    EXPECT_EQ(strRow, strMine);
    const int nAllocated = host.m_nAllocated;
    strRow += std::string(200, 'x').c_str();
    EXPECT_TRUE(host.Made(strRow));
    EXPECT_GT(host.m_nAllocated + host.m_nReallocated, nAllocated);
    strRow = CString("moved in");
    EXPECT_TRUE(host.Made(strRow));
    strRow.Format("%s %d", "formatted", 7);
    EXPECT_TRUE(host.Made(strRow));
    char* p = strRow.GetBuffer(64);
    std::strcpy(p, "filled");
    strRow.ReleaseBuffer();
    EXPECT_TRUE(host.Made(strRow));
    EXPECT_EQ(strRow, "filled");
    strRow.Empty();
    EXPECT_EQ(strRow.GetManager(), &host);
    EXPECT_TRUE(host.m_arrLive.empty());
}

// The manager's table: the framework's five operations in its order.
TEST(CStringRules, TheManagersTableHasTheFrameworksFiveSlotsInOrder) {
    IAtlStringMgr* pManager = DefaultStringManager();
    CStringData* p = pov_test::CallSlot<CStringData*>(pManager, 0, 5, 1);  // Allocate
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pStringMgr, pManager);
    EXPECT_EQ(p->nAllocLength, 5);
    EXPECT_EQ(p->nRefs, 1);
    std::memcpy(p->chars(), "abc", 4);
    p->nDataLength = 3;
    p = pov_test::CallSlot<CStringData*>(pManager, 2, p, 50, 1);  // Reallocate
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nAllocLength, 50);
    EXPECT_STREQ(p->chars(), "abc");
    pov_test::CallSlot<void>(pManager, 1, p);                           // Free
    CStringData* pNil = pov_test::CallSlot<CStringData*>(pManager, 3);  // GetNilString
    EXPECT_EQ(pNil, HeaderOf(CString()));
    EXPECT_EQ(pNil->nDataLength, 0);
    pNil->Release();
    EXPECT_EQ(pov_test::CallSlot<IAtlStringMgr*>(pManager, 4), pManager);  // Clone
}

// A text moved from a lent or a placed one has a block of its own: it
// outlives the lender and the room (the sanitizer's build stops at a read of
// either after its end).
TEST(CStringRules, MovingFromABorrowedTextMakesABlockOfItsOwn) {
    auto echo = [](CString s) { return s; };
    CString strEchoed;
    std::unique_ptr<CString> pConstructed;
    CString strAssigned;
    {
        const CString strOriginal("TXF.TF");
        CLentText lent(strOriginal);
        strEchoed = echo(lent.Text());
        CString strLent = lent.Text();
        pConstructed.reset(new CString(std::move(strLent)));
        CString strLentAgain = lent.Text();
        strAssigned = std::move(strLentAgain);
    }
    for (const CString* p : {&strEchoed, pConstructed.get(), &strAssigned}) {
        EXPECT_EQ(*p, "TXF.TF");
        EXPECT_EQ(HeaderOf(*p)->pStringMgr, DefaultStringManager());
    }

    std::vector<int> arrRoom(CTextRoom::BytesFor(6) / sizeof(int) + 1);
    std::vector<int> arrRoomToo(arrRoom.size());
    CString strPlaced;
    CString strPlacedToo;
    CTextRoom::Place(strPlaced, CString("2330TW"), arrRoom.data());
    CTextRoom::Place(strPlacedToo, CString("2317TW"), arrRoomToo.data());
    CString strTaken(std::move(strPlaced));
    CString strTakenToo;
    strTakenToo = std::move(strPlacedToo);
    std::fill(arrRoom.begin(), arrRoom.end(), -1);
    std::fill(arrRoomToo.begin(), arrRoomToo.end(), -1);
    EXPECT_EQ(strTaken, "2330TW");
    EXPECT_EQ(strTakenToo, "2317TW");
    EXPECT_EQ(HeaderOf(strTaken)->pStringMgr, DefaultStringManager());
    EXPECT_EQ(HeaderOf(strTakenToo)->pStringMgr, DefaultStringManager());
}

// The framework's array: a table pointer, then the elements' address, their
// count, the room for them and the growth step, as the host reads them.
TEST(CStringRules, AnArrayIsLaidOutAsTheFrameworksArray) {
    CArray<void*, void*> arr;
    int a = 0, b = 0, c = 0;
    arr.SetSize(0, 7);
    arr.Add(&a);
    arr.Add(&b);
    arr.Add(&c);
    INT_PTR arrWords[5] = {};
    static_assert(sizeof arr == sizeof arrWords, "five words");
    // The object read as the host reads it: its words, the table pointer first.
    std::memcpy(arrWords, static_cast<const void*>(&arr), sizeof arrWords);
    EXPECT_NE(arrWords[0], 0);  // the table
    EXPECT_EQ(reinterpret_cast<void**>(arrWords[1]), arr.GetData());
    EXPECT_EQ(arrWords[2], 3);
    EXPECT_EQ(arrWords[3], 7);
    EXPECT_EQ(arrWords[4], 7);
    EXPECT_EQ(arr.GetData()[2], &c);
    CStringArray arrTexts;
    static_assert(sizeof arrTexts == sizeof arrWords, "a text array is laid out the same");
}

// The manager keeps the last small block freed for the next text that needs
// its room and at least half of it: each trigger's id text takes the block of
// the one the host freed before.
TEST(CString, TheLastSmallBlockFreedServesTheNextTextOfAboutItsSize) {
    if (!CHeapStringMgr::kKeepsSpare) GTEST_SKIP() << "every block goes back to the heap in this build";
    struct Case {
        int nLength;
        bool bSameBlock;
    };
    const Case arrCases[] = {{36, true}, {20, true}, {18, true}, {17, false}, {37, false}, {0, false}};
    for (const Case& c : arrCases) {
        const char* pchFreed = nullptr;
        {
            const CString strFreed(std::string(36, 'a').c_str());
            pchFreed = strFreed.GetString();
        }
        const std::string strWanted(static_cast<size_t>(c.nLength), 'b');
        const CString str(strWanted.c_str(), c.nLength);
        EXPECT_EQ(str.GetString() == pchFreed, c.bSameBlock) << c.nLength;
        EXPECT_EQ(std::string(str.GetString()), strWanted) << c.nLength;
        EXPECT_EQ(str.GetLength(), c.nLength);
        if (c.nLength > 0) {
            EXPECT_EQ(HeaderOf(str)->nRefs, 1);
        }
    }
}

// Texts made and freed on several threads at once: no two texts ever share
// the kept block, whatever the interleaving.
TEST(CString, TextsMadeAndFreedOnSeveralThreadsNeverShareABlock) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    int arrFaults[kThreads] = {};
    std::vector<std::thread> arrThreads;
    for (int t = 0; t < kThreads; ++t)
        arrThreads.emplace_back([t, &arrFaults] {
            const std::string strMine(30, static_cast<char>('a' + t));
            for (int i = 0; i < kRounds; ++i) {
                CString strFirst(strMine.c_str());
                const CString strSecond(strMine.c_str(), 20);
                if (std::string(strFirst.GetString()) != strMine) ++arrFaults[t];
                if (std::string(strSecond.GetString()) != strMine.substr(0, 20)) ++arrFaults[t];
                strFirst.Empty();
                if (std::string(strSecond.GetString()) != strMine.substr(0, 20)) ++arrFaults[t];
            }
        });
    for (std::thread& th : arrThreads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(arrFaults[t], 0) << "thread " << t;
}
