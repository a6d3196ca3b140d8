// The parts of pov-replay that do not need the plug-in: tick files with their
// line-numbered errors, the command line, the code page conversion, the plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "ansi_text.h"
#include "replay_options.h"
#include "replay_output.h"
#include "replay_ticks.h"
#include "svg_plot.h"
#include "tick_file.h"

namespace {

using namespace replay;

// Feeds ReadTickFile from a string instead of a file on disk. With pWarnings left out, a null
// pointer goes through to the reader, so the tests that do not look at warnings still call it the
// normal way.
bool Read(const std::string& strText, std::vector<TickRow>& arrRows, std::string& strError,
          std::vector<std::string>* pWarnings = nullptr) {
    std::istringstream in(strText);
    return ReadTickFile(in, arrRows, &strError, pWarnings);
}

TEST(TickFile, ReadsColumnsInAnyOrderWithCommentsAndDefaults) {
    std::vector<TickRow> arrRows;
    std::string strError;
    ASSERT_TRUE(
        Read("# a comment\r\n"
             "last,time,volume,price\r\n"
             "\r\n"
             "5, 090005 ,2305,600.5\r\n"
             "# another\n"
             "75,93000,2380,601\n",
             arrRows, strError))
        << strError;
    ASSERT_EQ(arrRows.size(), 2u);
    EXPECT_EQ(arrRows[0].m_nLine, 4);
    // The time is an HHMMSS number, read as decimal after the blanks around it are cut: " 090005 "
    // gives 90005, so the leading zero of the hour is lost.
    EXPECT_EQ(arrRows[0].m_nTime, 90005);
    // The price stays text in the row. The number of decimals is not known to the reader, and
    // ScaleDecimal can later turn the text into an integer without passing through a binary
    // fraction.
    EXPECT_EQ(arrRows[0].m_strPrice, "600.5");
    EXPECT_EQ(arrRows[0].m_nVolume, 2305);
    EXPECT_EQ(arrRows[0].m_nLast, 5);
    // The header names neither state nor type, so these two come from the defaults, 1 and 2.
    EXPECT_EQ(arrRows[0].m_nState, 1);
    EXPECT_EQ(arrRows[0].m_nType, 2);
    EXPECT_EQ(arrRows[1].m_nLine, 6);
    EXPECT_EQ(arrRows[1].m_nTime, 93000);
}

TEST(TickFile, ReadsStateAndType) {
    std::vector<TickRow> arrRows;
    std::string strError;
    // The values differ from the defaults of 1 and 2 in both columns and rows, apart from nothing
    // being left out, so a reader that ignored the columns would be noticed. A negative state is
    // valid.
    ASSERT_TRUE(Read("time,price,volume,last,state,type\n100000,10,1,1,52,0\n100001,10,2,1,-3,1\n", arrRows, strError))
        << strError;
    ASSERT_EQ(arrRows.size(), 2u);
    EXPECT_EQ(arrRows[0].m_nState, 52);
    EXPECT_EQ(arrRows[0].m_nType, 0);
    EXPECT_EQ(arrRows[1].m_nState, -3);
    EXPECT_EQ(arrRows[1].m_nType, 1);
}

TEST(TickFile, ColumnNamesIgnoreCase) {
    std::vector<TickRow> arrRows;
    std::string strError;
    ASSERT_TRUE(Read("Time,PRICE,Volume,Last,State,TYPE\n090005,600,2305,5,1,2\n", arrRows, strError)) << strError;
    ASSERT_EQ(arrRows.size(), 1u);
    EXPECT_EQ(arrRows[0].m_nVolume, 2305);
    // The names are compared without case but reported as written: "Time" clashes with "time", and
    // the message quotes 'Time'. This header also lacks price, so the test pins that the repeated
    // column is reported ahead of the missing one.
    EXPECT_FALSE(Read("time,Time,volume,last\n", arrRows, strError));
    EXPECT_EQ(strError, "line 1: column 'Time' given twice");
}

// The plug-in takes a new base when the day's volume falls, and the lots after
// it count again: the reader says where, and reads on.
TEST(TickFile, AVolumeThatGoesBackIsWarnedOfWithItsLine) {
    std::vector<TickRow> arrRows;
    std::string strError;
    std::vector<std::string> arrWarnings;
    ASSERT_TRUE(
        Read("time,price,volume,last\n093000,182,100,50\n093001,182,90,10\n093002,182,90,0\n"
             "# a comment\n093003,182,1500,1410\n093004,182,1200,5\n",
             arrRows, strError, &arrWarnings))
        << strError;
    EXPECT_EQ(arrRows.size(), 5u);
    // The texts are compared whole, not by prefix, which also pins the thousands separators: the
    // input has 1500 and the message 1,500.
    EXPECT_EQ(arrWarnings,
              (std::vector<std::string>{"line 3: the day's volume goes back from 100 to 90: the rule takes a new base "
                                        "there, and the lots traded after it count again",
                                        "line 7: the day's volume goes back from 1,500 to 1,200: the rule takes a "
                                        "new base there, and the lots traded after it count again"}));
    // Emptied here so that the check below can only see warnings of the second read.
    arrWarnings.clear();
    ASSERT_TRUE(Read("time,price,volume,last\n093000,182,100,50\n093001,182,100,0\n", arrRows, strError, &arrWarnings));
    EXPECT_TRUE(arrWarnings.empty()) << "an unchanged volume is no step back";
}

TEST(TickFile, EmptyBodyIsNoError) {
    std::vector<TickRow> arrRows;
    std::string strError;
    EXPECT_TRUE(Read("time,price,volume,last\n", arrRows, strError));
    EXPECT_TRUE(arrRows.empty());
}

TEST(TickFile, BadLinesNameTheirLineAndFault) {
    // pszError is the beginning of the expected message, not all of it. Most cases stop after the
    // quoted value, which leaves the rest of the wording free to change.
    struct Case {
        const char* pszText;
        const char* pszError;
    };
    // The cases go from the whole file to the header, the field count and then the single fields.
    // Several sit right on a limit: minute 60 in 096000, volume 2147483648, which is one above the
    // largest 32-bit integer, and state 128. In the last case the trailing comma makes a fourth,
    // empty field, so the fault is an empty last and not a short line.
    const Case arrCases[] = {
        {"", "the file is empty"},
        {"\r\n  \n", "the file is empty"},
        {"# only a comment\n", "no header line: only comments and blank lines"},
        {"time,price,volume\n", "line 1: the header lacks the column 'last'"},
        {"time,price,volume,last,colour\n",
         "line 1: unknown column 'colour' (the columns are time, price, volume, last, state and type)"},
        // Another separator than the comma: a hint, not only an unknown column.
        {"time;price;volume;last\n", "line 1: the header is cut by ';', not by commas"},
        {"time\tprice\tvolume\tlast\n", "line 1: the header is cut by tabs, not by commas"},
        {"time,price,time,volume,last\n", "line 1: column 'time' given twice"},
        {"time,price,volume,last\n090000,1,1\n", "line 2: 3 fields, the header names 4"},
        {"time,price,volume,last\n\n090000,1,1,1,1\n", "line 3: 5 fields, the header names 4"},
        {"time,price,volume,last\n246000,1,1,1\n", "line 2: time '246000'"},
        {"time,price,volume,last\n096000,1,1,1\n", "line 2: time '096000'"},
        {"time,price,volume,last\n09:00:00,1,1,1\n", "line 2: time '09:00:00'"},
        {"time,price,volume,last\n1234567,1,1,1\n", "line 2: time '1234567'"},
        {"time,price,volume,last\n090000,abc,1,1\n", "line 2: price 'abc' is not a decimal number"},
        {"time,price,volume,last\n090000,1.2.3,1,1\n", "line 2: price '1.2.3'"},
        {"time,price,volume,last\n090000,,1,1\n", "line 2: price ''"},
        {"time,price,volume,last\n090000,1,-1,1\n", "line 2: volume '-1'"},
        {"time,price,volume,last\n090000,1,2147483648,1\n", "line 2: volume '2147483648'"},
        {"time,price,volume,last\n090000,1,1e3,1\n", "line 2: volume '1e3'"},
        {"time,price,volume,last\n090000,1,1,x\n", "line 2: last 'x'"},
        {"time,price,volume,last,state\n090000,1,1,1,128\n", "line 2: state '128'"},
        {"time,price,volume,last,type\n090000,1,1,1,3\n", "line 2: type '3' is not 0, 1 or 2"},
        {"time,price,volume,last\n# fine\n090000,1,1,1\n090001,1,1,\n", "line 4: last ''"},
    };
    for (const Case& c : arrCases) {
        std::vector<TickRow> arrRows;
        std::string strError;
        EXPECT_FALSE(Read(c.pszText, arrRows, strError)) << c.pszText;
        // rfind with position 0 can match only at the very start, so this is a prefix test. A
        // message that merely contains the text further on gives npos and fails.
        EXPECT_EQ(strError.rfind(c.pszError, 0), 0u) << "input:\n" << c.pszText << "got: " << strError;
    }
}

// ScaleDecimal multiplies by ten to the power of nDecimals and rounds halves away from zero:
// 181.525 at 2 decimals gives 18153, -1.505 gives -151, and .5 at 0 decimals gives 1. A double
// cannot hold 181.525 exactly, so scaling by way of one could land on the wrong side of the half.
TEST(TickFile, ScalesDecimalsExactly) {
    struct Case {
        const char* pszText;
        int nDecimals;
        bool bOk;
        std::int32_t nValue;
    };
    // The accepted range is symmetric. 21474836.47 gives 2147483647, the largest 32-bit value, and
    // one hundredth more is refused. -21474836.48 is refused too, although -2147483648 would fit
    // the type. A sign or a point without digits is no number, while "+3." and ".5" are.
    const Case arrCases[] = {
        {"181.52", 2, true, 18152},
        {"600", 2, true, 60000},
        {"0.1", 2, true, 10},
        {"181.525", 2, true, 18153},
        {"181.524", 2, true, 18152},
        {"-1.505", 2, true, -151},
        {"+3.", 1, true, 30},
        {".5", 0, true, 1},
        {"0.49", 0, true, 0},
        {"21474836.47", 2, true, 2147483647},
        {"21474836.48", 2, false, 0},
        {"-21474836.48", 2, false, 0},
        {"", 2, false, 0},
        {"-", 2, false, 0},
        {".", 2, false, 0},
        {"1e5", 2, false, 0},
        {"1,5", 2, false, 0},
        {"99999999999999999999", 0, false, 0},
    };
    for (const Case& c : arrCases) {
        std::int32_t nValue = 0;
        EXPECT_EQ(ScaleDecimal(c.pszText, c.nDecimals, nValue), c.bOk) << c.pszText;
        // The value is compared only on success, so the test promises nothing about what nValue
        // holds after a refusal. The 0 in those rows is a filler.
        if (c.bOk) {
            EXPECT_EQ(nValue, c.nValue) << c.pszText;
        }
    }
}

// Puts a program name in front, as the first argument of a real command line is the program
// itself. The array has no null pointer at its end, so its length is given by the count alone.
// Options land in o, and the message or help text in strOut.
EParseResult Parse(const std::vector<const char*>& arrArgs, ReplayOptions& o, std::string& strOut) {
    std::vector<const char*> arrArgv{"pov-replay"};
    arrArgv.insert(arrArgv.end(), arrArgs.begin(), arrArgs.end());
    return ParseReplayOptions(static_cast<int>(arrArgv.size()), arrArgv.data(), o, strOut);
}

TEST(ReplayOptions, DefaultsAreTheBuiltInExample) {
    ReplayOptions o;
    std::string strOut;
    ASSERT_EQ(Parse({}, o, strOut), PARSE_RUN) << strOut;
    EXPECT_EQ(o.m_strTicks, "");
    EXPECT_EQ(o.m_strProduct, "2330.TW");
    EXPECT_EQ(o.m_cSide, 'B');
    EXPECT_EQ(o.m_nQty, 50000);
    // 0 can only come from the default: UsageErrors shows that "--lot-unit 0" is refused, so a 0
    // here tells that no unit was given.
    EXPECT_EQ(o.m_nLotUnit, 0);
    EXPECT_EQ(o.m_ePrice, PRICE_MARKET);
    EXPECT_EQ(o.m_strStep, "200");
    EXPECT_EQ(o.m_strPercent, "10");
    EXPECT_FALSE(o.m_bConfirm);
    EXPECT_EQ(o.m_arrAnswers, std::vector<bool>{true});
    EXPECT_FALSE(o.m_bParam);
    EXPECT_FALSE(o.m_bSession);
    EXPECT_FALSE(o.m_bJson);
}

// The values are chosen to differ from the defaults where there is one. --price, --market and
// --param are absent because they cannot stand beside --chase or --step; PriceKindsAndParam covers
// them.
TEST(ReplayOptions, ReadsEveryOption) {
    ReplayOptions o;
    std::string strOut;
    ASSERT_EQ(Parse({"ticks.csv",
                     "--product",
                     "IBM.US",
                     "--side",
                     "s",
                     "--qty",
                     "700",
                     "--lot-unit",
                     "1",
                     "--type",
                     "4",
                     "--divide",
                     "3",
                     "--interval",
                     "5",
                     "--chase",
                     "-2",
                     "--step",
                     "",
                     "--percent",
                     "12.5",
                     "--confirm",
                     "--answer",
                     "no",
                     "--session",
                     "0930-1200,1300-1600",
                     "--stop-at",
                     "3",
                     "--start-at",
                     "7",
                     "--restart-at",
                     "4,9",
                     "--restart-at",
                     "12",
                     "--json",
                     "--log",
                     "-",
                     "--plot",
                     "out.svg"},
                    o, strOut),
              PARSE_RUN)
        << strOut;
    EXPECT_EQ(o.m_strTicks, "ticks.csv");
    EXPECT_EQ(o.m_strProduct, "IBM.US");
    // The side is taken in either case and stored as a capital.
    EXPECT_EQ(o.m_cSide, 'S');
    EXPECT_EQ(o.m_nQty, 700);
    EXPECT_EQ(o.m_nLotUnit, 1);
    EXPECT_EQ(o.m_nType, 4);
    EXPECT_EQ(o.m_nDivide, 3);
    EXPECT_EQ(o.m_nInterval, 5);
    // "-2" starts with a dash but is taken as the value of --chase, not as another option. The
    // same goes for the lone "-" after --log.
    EXPECT_EQ(o.m_ePrice, PRICE_CHASE);
    EXPECT_EQ(o.m_nChase, -2);
    // An empty argument is a value of its own: it replaces the default "200" instead of counting
    // as not given.
    EXPECT_EQ(o.m_strStep, "");
    EXPECT_EQ(o.m_strPercent, "12.5");
    EXPECT_TRUE(o.m_bConfirm);
    // The first --answer replaces the built-in {true}. Were it appended, the list would be {true,
    // false} and the first prompt would still be answered with yes.
    EXPECT_EQ(o.m_arrAnswers, std::vector<bool>{false});
    EXPECT_TRUE(o.m_bSession);
    // A session packs both ends into one integer, start times 10000 plus end: 0930-1200 gives 930
    // * 10000 + 1200 = 9301200. A slot without a session holds -1, as the third does here.
    EXPECT_EQ(o.m_arrSession[0], 9301200);
    EXPECT_EQ(o.m_arrSession[1], 13001600);
    EXPECT_EQ(o.m_arrSession[2], -1);
    EXPECT_EQ(o.m_arrStopAt, std::vector<int>{3});
    EXPECT_EQ(o.m_arrStartAt, std::vector<int>{7});
    // A list option may be repeated and its values add up in the order given: "4,9" and then "12"
    // make 4, 9, 12.
    EXPECT_EQ(o.m_arrRestartAt, (std::vector<int>{4, 9, 12}));
    EXPECT_TRUE(o.m_bJson);
    EXPECT_EQ(o.m_strLog, "-");
    EXPECT_EQ(o.m_strPlot, "out.svg");
}

TEST(ReplayOptions, PriceKindsAndParam) {
    ReplayOptions o;
    std::string strOut;
    ASSERT_EQ(Parse({"--price", "601.5"}, o, strOut), PARSE_RUN) << strOut;
    EXPECT_EQ(o.m_ePrice, PRICE_FIXED);
    EXPECT_DOUBLE_EQ(o.m_fPrice, 601.5);
    // A second set of options, so that the fixed price read above cannot carry over into the
    // market case.
    ReplayOptions o2;
    const char* pszParam = "_#F00=1.00_#F01=_#F02=1_#F03=200_#F04=10_#F05=x";
    ASSERT_EQ(Parse({"--market", "--param", pszParam}, o2, strOut), PARSE_RUN) << strOut;
    EXPECT_EQ(o2.m_ePrice, PRICE_MARKET);
    EXPECT_TRUE(o2.m_bParam);
    // The parameter string is kept exactly as typed, including the empty _#F01 field; nothing is
    // split off or normalised at this stage.
    EXPECT_EQ(o2.m_strParam, pszParam);
}

TEST(ReplayOptions, UsageErrors) {
    // Three kinds of fault are mixed here: values out of range or unreadable, options that exclude
    // each other (two price kinds, or --param with the options it stands in for), and a shape that
    // does not fit, such as a session without its end, five sessions, or two tick files. A symbols
    // file that cannot be opened counts as a usage error as well.
    const std::vector<std::vector<const char*>> arrCases = {
        {"--side", "X"},
        {"--qty", "-5"},
        {"--qty", "lots"},
        {"--lot-unit", "0"},
        {"--price", "1", "--chase", "2"},
        {"--price", "1", "--market"},
        {"--chase", "1", "--market"},
        {"--answer", "no"},  // only with --confirm
        {"--confirm", "--answer", "maybe"},
        {"--param", "x", "--step", "100"},
        {"--param", "x", "--confirm"},
        {"--session", "0900-1130,1300"},
        {"--session", "2500-2600"},
        {"--session", "0900-1000,1000-1100,1100-1200,1200-1300,1300-1400"},
        {"--restart-at", "1,x"},
        {"--stop-at", "-1"},
        {"--colour", "red"},
        {"a.csv", "b.csv"},
        {"--symbols", "/no/such/data/set.txt"},
    };
    for (const auto& args : arrCases) {
        // Fresh options for each case, so a value left by one refused command line cannot make the
        // next one fail for the wrong reason.
        ReplayOptions o;
        std::string strOut;
        EXPECT_EQ(Parse(args, o, strOut), PARSE_USAGE_ERROR) << args.front();
        EXPECT_FALSE(strOut.empty());
    }
}

// Help has a result of its own, PARSE_EXIT_OK: the caller must not start a run, yet it is no error
// either. The text comes back in the same string that carries the error messages.
TEST(ReplayOptions, HelpListsTheOptions) {
    ReplayOptions o;
    std::string strOut;
    ASSERT_EQ(Parse({"--help"}, o, strOut), PARSE_EXIT_OK);
    for (const char* psz : {"--product", "--qty", "--lot-unit", "--chase", "--confirm", "--restart-at", "--plot"})
        EXPECT_NE(strOut.find(psz), std::string::npos) << psz;
}

TEST(AnsiText, Cp950BecomesUtf8) {
    // 洗價中, 已完成 and 張（口） as the plug-in's string table holds them.
    EXPECT_EQ(AnsiToUtf8("\xAC\x7E\xBB\xF9\xA4\xA4"), "\xE6\xB4\x97\xE5\x83\xB9\xE4\xB8\xAD");
    EXPECT_EQ(AnsiToUtf8("\xA4\x77\xA7\xB9\xA6\xA8"), "\xE5\xB7\xB2\xE5\xAE\x8C\xE6\x88\x90");
    EXPECT_EQ(AnsiToUtf8("50 \xB1\x69\xA1\x5D\xA4\x66\xA1\x5E"), "50 \xE5\xBC\xB5\xEF\xBC\x88\xE5\x8F\xA3\xEF\xBC\x89");
    // ASCII bytes are the same in code page 950 and in UTF-8, so plain text must come through
    // unchanged.
    EXPECT_EQ(AnsiToUtf8("POV 1.00 _#F06=0,"), "POV 1.00 _#F06=0,");
    EXPECT_EQ(AnsiToUtf8(""), "");
}

// Walks the string one character at a time: the lead byte says how many trail bytes follow, and
// each of them must be there and have the top bits 10. It checks this byte structure only, not
// whether the code points are assigned.
bool IsUtf8(const std::string& str) {
    for (size_t i = 0; i < str.size();) {
        unsigned char ch = static_cast<unsigned char>(str[i]);
        // The shifts leave just the marker bits of the lead byte: 110 is 6, 1110 is 14, 11110 is
        // 30. For 0xE6 the shift by 4 gives 14, so two trail bytes follow. 9 marks a byte that
        // cannot start a character, such as a lone trail byte.
        size_t nTrail = ch < 0x80 ? 0 : (ch >> 5) == 6 ? 1 : (ch >> 4) == 14 ? 2 : (ch >> 3) == 30 ? 3 : 9;
        // The last trail byte sits at i + nTrail, so that index must still be inside the string.
        // For an ASCII byte nTrail is 0 and the test always passes.
        if (nTrail == 9 || i + nTrail >= str.size()) return false;
        for (size_t k = 1; k <= nTrail; ++k)
            if ((static_cast<unsigned char>(str[i + k]) >> 6) != 2) return false;
        i += nTrail + 1;
    }
    return true;
}

TEST(AnsiText, BrokenBytesStillGiveUtf8) {
    // A lead byte cut off at the end, and one followed by an invalid trail byte.
    struct Case {
        const char* pszIn;
        char chFirst;
        char chLast;
    };
    for (const Case& c : {Case{"ab\xA4", 'a', '\0'}, Case{"z\xA4\x01y", 'z', 'y'}}) {
        std::string strOut = AnsiToUtf8(c.pszIn);
        EXPECT_TRUE(IsUtf8(strOut)) << c.pszIn;
        ASSERT_FALSE(strOut.empty());
        EXPECT_EQ(strOut.front(), c.chFirst);
        // '\0' means that the end is not checked: in the first case the broken byte is the last
        // one, and what it turns into is left open. In the second, 'y' after the broken pair must
        // survive.
        if (c.chLast) {
            EXPECT_EQ(strOut.back(), c.chLast);
        }
    }
}

// Grouping starts at four digits and leaves the sign out of the count, so -1000 becomes "-1,000"
// and 999 stays as it is. ClockText pads the hour again, which the HHMMSS integer has lost: 90322
// gives 09:03:22.
TEST(ReplayOutput, NumbersAndClock) {
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(2305), "2,305");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(GroupedNumber(-1000), "-1,000");
    EXPECT_EQ(ClockText(90322), "09:03:22");
    EXPECT_EQ(ClockText(0), "00:00:00");
}

TEST(SvgPlot, TimeTicksFallOnTheClock) {
    struct Case {
        int nFrom, nTo;  // seconds of the day
        int nStep;
        int nFirst;
    };
    const Case arrCases[] = {
        {9 * 3600 + 30 * 60 + 7, 9 * 3600 + 46 * 60 + 16, 300, 9 * 3600 + 35 * 60},  // 16 minutes: every 5
        {4 * 3600, 19 * 3600 + 26 * 60, 7200, 4 * 3600},                             // a whole day: every 2 hours
        {36000, 36045, 10, 36000},                                                   // 45 seconds
        {36001, 36000 + 7 * 60, 60, 36060},                                          // 7 minutes: whole minutes
        {36000, 36000 + 100 * 60, 900, 36000},                                       // 100 minutes: every 15
    };
    for (const Case& c : arrCases) {
        int nStep = 0;
        // The first tick is the first multiple of the step that is not before nFrom. From 09:30:07
        // with a step of 300 s that is 09:35:00, followed by 09:40 and 09:45.
        std::vector<int> arrTicks = TimeTicks(c.nFrom, c.nTo, &nStep);
        EXPECT_EQ(nStep, c.nStep) << c.nFrom << "-" << c.nTo;
        ASSERT_FALSE(arrTicks.empty());
        EXPECT_EQ(arrTicks.front(), c.nFirst);
        // The limit is reached by the whole-day case: 04:00 to 19:26 every two hours gives 04:00,
        // 06:00 and so on to 18:00, which is eight ticks.
        EXPECT_LE(arrTicks.size(), 8u);
        for (int n : arrTicks) {
            EXPECT_EQ(n % nStep, 0);
            EXPECT_GE(n, c.nFrom);
            EXPECT_LE(n, c.nTo);
        }
    }
}

// The numbers of a polyline whose stroke is pszColor, as (x, y) pairs.
std::vector<std::pair<double, double>> Polyline(const std::string& strSvg, const char* pszColor) {
    std::vector<std::pair<double, double>> arr;
    size_t nStroke = strSvg.find(std::string("stroke=\"") + pszColor + "\"");
    // Looks backwards from the stroke to the nearest points attribute, so the renderer has to
    // write points before stroke in the same element. A colour that is not found keeps npos and
    // gives an empty list. Only the first use of the colour is read.
    size_t nStart = nStroke == std::string::npos ? nStroke : strSvg.rfind("points=\"", nStroke);
    if (nStart == std::string::npos) return arr;
    // 8 is the length of points=" and the substring ends before the closing quote, so the stream
    // holds nothing but the pairs.
    std::istringstream in(strSvg.substr(nStart + 8, strSvg.find('"', nStart + 8) - nStart - 8));
    double x = 0, y = 0;
    // Takes up the comma inside a pair; the blanks between pairs are skipped by the stream. The
    // loop ends when no further number can be read.
    char chComma = 0;
    while (in >> x >> chComma >> y) arr.emplace_back(x, y);
    return arr;
}

// Eleven records, one a minute from 09:00 to 09:10, with a margin of 30 s on both sides. Several
// tests below rely on these exact numbers, so a change here moves their expected points too.
PlotData SamplePlot() {
    // 50 lots to buy at 10 %: the market trades 2,000 lots, so the target
    // would reach 200 lots without its cap.
    PlotData data;
    data.m_strTitle = "POV 2330.TW <x> & y";
    data.m_fPercent = 10;
    data.m_fTotalLots = 50;
    data.m_nPriceDecimals = 2;
    data.m_nFromSeconds = 32400 - 30;
    data.m_nToSeconds = 33000 + 30;
    for (int i = 0; i <= 10; ++i) {
        PlotPoint p;
        p.m_nSeconds = 32400 + 60 * i;
        p.m_fPrice = 600 + (i % 3);
        p.m_fMarket = 200.0 * i;
        // i / 2 is an integer division, so the sent lots rise in steps: 0, 0, 20, 20, 40, 40, then
        // 50, where the cap cuts 60. The target of 20 lots a minute runs ahead of them until it
        // meets its own cap.
        p.m_fSent = std::min(50.0, 20.0 * (i / 2));
        data.m_arrPoints.push_back(p);
    }
    // The times are those of records 2 and 4, where the sent lots step up. The market order has no
    // price of its own and carries 0.
    data.m_arrOrders = {{32520, 600.5, 20, DRIVER_PRICE_LIMIT}, {32640, 0, 20, DRIVER_PRICE_MARKET}};
    return data;
}

TEST(SvgPlot, TheTargetStopsAtTheOrdersTotal) {
    std::string strSvg = RenderVolumePlot(SamplePlot());
    std::vector<std::pair<double, double>> arrTarget = Polyline(strSvg, "#e08a00");
    std::vector<std::pair<double, double>> arrSent = Polyline(strSvg, "#1f5fbf");
    ASSERT_EQ(arrTarget.size(), 11u);
    ASSERT_FALSE(arrSent.empty());
    // Up is a smaller y: the target never rises above where the sent lots end (the total).
    double fTotalY = arrSent.back().second;
    double fHighest = 1e9;
    for (const auto& p : arrTarget) fHighest = std::min(fHighest, p.second);
    // The two curves must share one scale for this to hold exactly: both end at 50 lots, which has
    // to map to the same y.
    EXPECT_DOUBLE_EQ(fHighest, fTotalY);
    EXPECT_GT(arrTarget.front().second, fTotalY) << "it starts at 0";
}

TEST(SvgPlot, ADocumentWithTitleMarkersAndLegendInsideTheCanvas) {
    std::string strSvg = RenderVolumePlot(SamplePlot());
    // The declaration must be the very first characters, since XML allows nothing in front of it,
    // not even a blank.
    EXPECT_EQ(strSvg.rfind("<?xml", 0), 0u);
    EXPECT_NE(strSvg.find("</svg>"), std::string::npos);
    EXPECT_NE(strSvg.find("POV 2330.TW &lt;x&gt; &amp; y"), std::string::npos);
    EXPECT_EQ(std::count(strSvg.begin(), strSvg.end(), '<') - std::count(strSvg.begin(), strSvg.end(), '>'), 0);
    EXPECT_NE(strSvg.find("10 % of the market"), std::string::npos);
    EXPECT_NE(strSvg.find(">09:00<"), std::string::npos) << "clock labels";
    EXPECT_NE(strSvg.find("<circle"), std::string::npos) << "the market order";
    EXPECT_NE(strSvg.find("<path"), std::string::npos) << "the limit order";
    // Every text starts inside the canvas (960 wide, 760 high).
    for (size_t n = strSvg.find("<text x=\""); n != std::string::npos; n = strSvg.find("<text x=\"", n + 1)) {
        // 9 is the length of <text x=" and 3 below that of y=". atof stops at the closing quote,
        // so no substring has to be cut out. The search for y starts at the element, which
        // requires y to follow x.
        double x = std::atof(strSvg.c_str() + n + 9);
        size_t nY = strSvg.find("y=\"", n);
        double y = std::atof(strSvg.c_str() + nY + 3);
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 960);
        EXPECT_GE(y, 10);
        EXPECT_LE(y, 760);
    }
    // A division by zero or an unset number would be printed as one of these words. The check
    // covers the whole document, so no title or label in the sample may contain them.
    for (const char* psz : {"nan", "inf"}) EXPECT_EQ(strSvg.find(psz), std::string::npos) << psz;
}

// First a plot with no points at all, then three identical ones, where both the time span and the
// price span are zero. Scaling by such a span would divide by zero, which the search for nan and
// inf would show.
TEST(SvgPlot, EmptyAndFlatDataGiveADocument) {
    PlotData data;
    std::string strSvg = RenderVolumePlot(data);
    EXPECT_NE(strSvg.find("</svg>"), std::string::npos);
    EXPECT_EQ(strSvg.find("nan"), std::string::npos);
    PlotPoint p;
    p.m_nSeconds = 36000;
    data.m_arrPoints.assign(3, p);
    data.m_nFromSeconds = data.m_nToSeconds = 36000;
    strSvg = RenderVolumePlot(data);
    EXPECT_EQ(strSvg.find("nan"), std::string::npos);
    EXPECT_EQ(strSvg.find("inf"), std::string::npos);
}

TEST(SvgPlot, ThePlotIsZoomedToTheActiveSpan) {
    // Records every minute from 04:00 to 19:59; the task counted from 09:30
    // (record 331) to 09:46 (record 347).
    std::vector<ExecutionPoint> arrPoints;
    for (int i = 0; i < 960; ++i) {
        ExecutionPoint p;
        p.m_nSeq = i + 1;
        // Builds HHMMSS from the minute count: i = 330 gives hour 4 + 5 and minute 30, so 93000.
        // That is record 331, since the sequence numbers start at 1.
        p.m_nTime = (4 + i / 60) * 10000 + (i % 60) * 100;
        p.m_fPrice = 100;
        arrPoints.push_back(p);
    }
    ExecutionSummary s;
    s.m_nTotalLots = 50;
    s.m_bCounted = true;
    s.m_nFirstSeq = 331;
    s.m_nEndSeq = 347;
    std::vector<DriverEvent> arrEvents(1);
    arrEvents[0].m_nSeq = 340;
    // A market order with price 0.0 and without a trigger event beside it. It must still be drawn
    // at 100, the price that each record holds.
    arrEvents[0].m_what = DriverOrder{20, 0.0, 'B', DRIVER_PRICE_MARKET, "t"};
    PlotData data = MakePlotData(s, arrPoints, arrEvents, 10, 2);
    // A margin of a twentieth of the 16 minutes (30 s at least) on each side.
    EXPECT_EQ(data.m_nFromSeconds, 9 * 3600 + 30 * 60 - 48);
    EXPECT_EQ(data.m_nToSeconds, 9 * 3600 + 46 * 60 + 48);
    ASSERT_FALSE(data.m_arrPoints.empty());
    // The margin widens the axis only. The points themselves are cut to the counted records, so
    // the first is at 09:30:00 and not at a record 48 s earlier.
    EXPECT_EQ(data.m_arrPoints.front().m_nSeconds, 9 * 3600 + 30 * 60);
    EXPECT_EQ(data.m_arrPoints.back().m_nSeconds, 9 * 3600 + 46 * 60);
    ASSERT_EQ(data.m_arrOrders.size(), 1u);
    EXPECT_DOUBLE_EQ(data.m_arrOrders[0].m_fPrice, 100) << "a market order sits at its trade's price";
}

// What the picture shows beyond the two curves: how far the order runs from
// its target, the market's VWAP, the bursts, the product's unit and only the
// kinds of order the run made.
TEST(SvgPlot, TheDeviationTheVwapTheBurstsAndTheUnitAreDrawn) {
    PlotData data = SamplePlot();
    data.m_strUnit = "shares";
    // The sample leaves the VWAP unset; with it on all eleven points the line must have eleven
    // points as well.
    for (PlotPoint& p : data.m_arrPoints) p.m_fVwap = 600.5;
    data.m_arrBursts = {{32640, 4}};
    std::string strSvg = RenderVolumePlot(data);
    // Sent minus target, one point a record: 0 at the start, 20 behind at
    // 09:01 and 09:02 (20 due, none sent; 40 due, 20 sent), even again at
    // 09:06 (the total of 50 sent and due).
    std::vector<std::pair<double, double>> arrDeviation = Polyline(strSvg, "#c0392b");
    ASSERT_EQ(arrDeviation.size(), 11u);
    // y grows downwards in SVG, so a greater y is lower in the picture.
    EXPECT_GT(arrDeviation[1].second, arrDeviation[0].second) << "behind the target is below the zero line";
    EXPECT_DOUBLE_EQ(arrDeviation[2].second, arrDeviation[1].second);
    EXPECT_DOUBLE_EQ(arrDeviation[6].second, arrDeviation[0].second);
    EXPECT_NE(strSvg.find("sent minus target"), std::string::npos);
    EXPECT_EQ(Polyline(strSvg, "#7b3fa0").size(), 11u) << "the VWAP line";
    EXPECT_NE(strSvg.find("market VWAP since the base"), std::string::npos);
    EXPECT_NE(strSvg.find("4 steps"), std::string::npos) << "the burst";
    EXPECT_NE(strSvg.find(">shares<"), std::string::npos) << "the unit on the axis";
    // The unit must replace the word on the axis, not stand next to it.
    EXPECT_EQ(strSvg.find(">lots<"), std::string::npos);
    // The sample made a limit and a market order: no chase order in the legend.
    EXPECT_NE(strSvg.find("limit order"), std::string::npos);
    EXPECT_NE(strSvg.find("market order (at its trigger's trade price)"), std::string::npos);
    EXPECT_EQ(strSvg.find("chase order"), std::string::npos);
    // Drops the market order and keeps the limit order, so the legend entry must go with the last
    // order of its kind.
    data.m_arrOrders.resize(1);
    EXPECT_EQ(RenderVolumePlot(data).find("market order"), std::string::npos);
}

// A market order is marked at its trigger's trade: in prompt mode it went out
// later, at another price. Bursts are the records of more than three steps.
TEST(SvgPlot, AMarketOrderSitsAtItsTriggersPriceAndBurstsAreFound) {
    std::vector<ExecutionPoint> arrPoints;
    // Every record has its own price, 100 to 105, so the price of a marker tells which record it
    // was taken from.
    for (int i = 0; i < 6; ++i) {
        ExecutionPoint p;
        p.m_nSeq = i + 1;
        p.m_nTime = 93000 + i;
        p.m_fPrice = 100 + i;
        arrPoints.push_back(p);
    }
    ExecutionSummary s;
    s.m_nTotalLots = 50;
    s.m_bCounted = true;
    s.m_nFirstSeq = 1;
    s.m_nEndSeq = 6;
    // Takes the event's content by value, so that a trigger and an order can both be passed
    // directly and converted to What.
    auto event = [](int nSeq, DriverEvent::What what) {
        DriverEvent e;
        e.m_nSeq = nSeq;
        e.m_what = std::move(what);
        return e;
    };
    // An order finds its trigger by the name they share: "a" fires at record 2 and its order goes
    // out at record 4, so the marker belongs at 101 and 09:30:01. The last number of a trigger is
    // its steps: 3 at record 5 is not yet a burst, 4 at record 6 is, which leaves exactly one.
    const std::vector<DriverEvent> arrEvents = {event(2, DriverTrigger{"a", 2, 1}),
                                                event(4, DriverOrder{10, 0.0, 'B', DRIVER_PRICE_MARKET, "a"}),
                                                event(5, DriverTrigger{"b", 1, 3}), event(6, DriverTrigger{"c", 1, 4}),
                                                event(6, DriverOrder{40, 0.0, 'B', DRIVER_PRICE_MARKET, "c"})};
    PlotData data = MakePlotData(s, arrPoints, arrEvents, 10, 2);
    ASSERT_EQ(data.m_arrOrders.size(), 2u);
    EXPECT_DOUBLE_EQ(data.m_arrOrders[0].m_fPrice, 101) << "record 2, its trigger, not record 4";
    EXPECT_EQ(data.m_arrOrders[0].m_nSeconds, SecondsOfDay(93001));
    ASSERT_EQ(data.m_arrBursts.size(), 1u);
    EXPECT_EQ(data.m_arrBursts[0].m_nSeconds, SecondsOfDay(93005));
    EXPECT_EQ(data.m_arrBursts[0].m_nSteps, 4);
}

}  // namespace
