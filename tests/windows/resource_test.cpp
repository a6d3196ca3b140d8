// The DLL's resources as the system reads them: the string table and the
// version resource in Traditional Chinese (0x0404) and nothing else, the
// version resource naming the version the rule itself reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rule_interfaces.h"
#include "sim/host/sim_host.h"
#include "windows/bridged_plugin.h"

namespace {

const char* const kPluginFile = "duVovidOvir_Pelk_POV.dll";
constexpr WORD kTraditionalChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);
static_assert(kTraditionalChinese == 0x0404, "the language tag of the plug-in's texts");

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD wLanguage, LONG_PTR lParam) {
    reinterpret_cast<std::vector<WORD>*>(lParam)->push_back(wLanguage);
    return TRUE;
}

// The languages a resource is stored in.
std::vector<WORD> LanguagesOf(HMODULE hModule, LPCSTR pszType, LPCSTR pszName) {
    std::vector<WORD> arrLanguages;
    ::EnumResourceLanguagesA(hModule, pszType, pszName, CollectLanguage, reinterpret_cast<LONG_PTR>(&arrLanguages));
    return arrLanguages;
}

std::string ModuleString(HMODULE hModule, UINT nID) {
    char sz[1024] = {};
    const int n = ::LoadStringA(hModule, nID, sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}

// The DLL's version resource, read the way file property pages read it.
class CVersionBlock {
public:
    explicit CVersionBlock(const std::string& strPath) {
        DWORD dwHandle = 0;
        const DWORD dwSize = ::GetFileVersionInfoSizeA(strPath.c_str(), &dwHandle);
        if (dwSize == 0) return;
        m_arrBytes.resize(dwSize);
        if (!::GetFileVersionInfoA(strPath.c_str(), 0, dwSize, m_arrBytes.data())) m_arrBytes.clear();
    }
    bool IsRead() const { return !m_arrBytes.empty(); }
    const VS_FIXEDFILEINFO* Fixed() {
        return static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", sizeof(VS_FIXEDFILEINFO)));
    }
    // The first (language, code page) pair of the translation list.
    std::pair<WORD, WORD> Translation() {
        const WORD* p = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", 2 * sizeof(WORD)));
        return p ? std::make_pair(p[0], p[1]) : std::make_pair(WORD(0), WORD(0));
    }
    std::wstring Text(const wchar_t* pszBlock, const wchar_t* pszName) {
        const std::wstring strKey = std::wstring(L"\\StringFileInfo\\") + pszBlock + L"\\" + pszName;
        const wchar_t* p = static_cast<const wchar_t*>(Query(strKey.c_str(), sizeof(wchar_t)));
        return p ? std::wstring(p) : std::wstring(L"<missing>");
    }

private:
    const void* Query(const wchar_t* pszKey, UINT nMinSize) {
        void* p = nullptr;
        UINT nSize = 0;
        if (!IsRead() || !::VerQueryValueW(m_arrBytes.data(), pszKey, &p, &nSize) || p == nullptr) return nullptr;
        // Texts report their length in characters, binary values in bytes.
        return nSize * (nMinSize == sizeof(wchar_t) ? sizeof(wchar_t) : 1) >= nMinSize ? p : nullptr;
    }
    std::vector<unsigned char> m_arrBytes;
};

std::wstring Widen(const std::string& str) { return std::wstring(str.begin(), str.end()); }

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hModule = ::LoadLibraryA(kPluginFile);
        ASSERT_NE(m_hModule, nullptr) << "LoadLibraryA failed: " << ::GetLastError();
        char szPath[MAX_PATH] = {};
        ASSERT_GT(::GetModuleFileNameA(m_hModule, szPath, MAX_PATH), 0u);
        m_strPath = szPath;
    }
    void TearDown() override {
        if (m_hModule != nullptr) {
            EXPECT_TRUE(::FreeLibrary(m_hModule));
        }
    }
    // What the rule reports as its version, asked through the DLL's own rule.
    std::string RuleVersion() {
        PFN_GetTradeRule pfnGetTradeRule = BridgedGetTradeRule(m_hModule);
        if (pfnGetTradeRule == nullptr) return "<no GetTradeRule>";
        ITradeRule* pRule = pfnGetTradeRule(nullptr, &m_host.m_host, 0, nullptr);
        if (pRule == nullptr) return "<no rule>";
        const std::string strVersion = BridgedDlgOf(pRule)->GetVersion().GetString();
        pRule->Release();
        return strVersion;
    }

    HMODULE m_hModule = nullptr;
    std::string m_strPath;
    CSimHost m_host;
};

}  // namespace

TEST_F(ResourceTest, EveryStringBlockIsTaggedTraditionalChineseAlone) {
    // Strings are stored in blocks of 16: block n + 1 holds numbers 16n to 16n + 15.
    for (UINT nBlock = 5001 / 16 + 1; nBlock <= 5118 / 16 + 1; ++nBlock) {
        EXPECT_EQ(LanguagesOf(m_hModule, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(nBlock)),
                  std::vector<WORD>{kTraditionalChinese})
            << "string block " << nBlock;
    }
    // Asked for in that language by name, a text is found; in US English it is not.
    EXPECT_NE(::FindResourceExA(m_hModule, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(5001 / 16 + 1), kTraditionalChinese),
              nullptr);
    EXPECT_EQ(::FindResourceExA(m_hModule, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(5001 / 16 + 1),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
              nullptr);
}

TEST_F(ResourceTest, TheVersionResourceCarriesTheRulesVersionInTheTextsLanguage) {
    const std::string strVersion = RuleVersion();
    // "major.minor", as the rule writes it ("1.00"): FILEVERSION major,minor,0,0.
    const size_t nDot = strVersion.find('.');
    ASSERT_TRUE(nDot != std::string::npos && nDot > 0 && nDot + 1 < strVersion.size()) << strVersion;
    const unsigned nMajor = static_cast<unsigned>(std::stoul(strVersion.substr(0, nDot)));
    const unsigned nMinor = static_cast<unsigned>(std::stoul(strVersion.substr(nDot + 1)));

    EXPECT_EQ(LanguagesOf(m_hModule, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1)),
              std::vector<WORD>{kTraditionalChinese});
    CVersionBlock version(m_strPath);
    ASSERT_TRUE(version.IsRead()) << m_strPath;
    const VS_FIXEDFILEINFO* pFixed = version.Fixed();
    ASSERT_NE(pFixed, nullptr);
    EXPECT_EQ(pFixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(pFixed->dwFileVersionMS, (nMajor << 16) | nMinor);
    EXPECT_EQ(pFixed->dwFileVersionLS, 0u);
    EXPECT_EQ(pFixed->dwProductVersionMS, (nMajor << 16) | nMinor);
    EXPECT_EQ(pFixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    EXPECT_EQ(version.Translation(), std::make_pair(kTraditionalChinese, WORD(950)));
    const wchar_t* const kBlock = L"040403B6";  // 0x0404, code page 950
    EXPECT_EQ(version.Text(kBlock, L"FileVersion"), Widen(strVersion));
    EXPECT_EQ(version.Text(kBlock, L"ProductVersion"), Widen(strVersion));
    EXPECT_EQ(version.Text(kBlock, L"ProductName"), Widen(ModuleString(m_hModule, 5001)));
    EXPECT_EQ(version.Text(kBlock, L"OriginalFilename"), Widen(kPluginFile));
    // The description is Chinese text: it reaches the reader whole, not as bytes of the script.
    EXPECT_EQ(version.Text(kBlock, L"FileDescription"), L"POV \u4ea4\u6613\u898f\u5247");
}
