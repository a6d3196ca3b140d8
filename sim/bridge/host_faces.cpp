/*
 * Wraps the host objects built by g++ in C++ objects compiled for Microsoft's rules, which forward
 * to them. HostFace starts the chain with the host; the trade service, order panel, contract
 * information and log get their faces when a getter on an outer face hands them over. Every face
 * comes from FaceOf, which keeps one per object. Operations that return a text or take one by
 * value go through GnuTextCall or GnuCall with a slot number, while the others are plain virtual
 * calls.
 */
#include "sim/bridge/host_faces.h"

#include <new>
#include <vector>

#include "sim/bridge/gnu_calls.h"

namespace pov_bridge {
namespace {

// The face of pGnu among the faces made so far, or a new one; null for null
// or when no memory is left.
template <typename TFace, typename TInterface>
TInterface* FaceOf(TInterface* pGnu) {
    // The list belongs to one pair of template arguments, so each face class has its own. Entries
    // are matched by address and are not removed.
    static std::vector<TFace*> s_arrFaces;
    if (pGnu == nullptr) return nullptr;
    for (TFace* pFace : s_arrFaces)
        if (pFace->Gnu() == pGnu) return pFace;
    TFace* pFace = new (std::nothrow) TFace(pGnu);
    if (pFace == nullptr) return nullptr;
    // The list may fail to grow by throwing. The exception is caught here so that it does not
    // cross into code of the other compiler, and the face is deleted so that no face is given out
    // that a later call could not find.
    try {
        s_arrFaces.push_back(pFace);
    } catch (...) {
        delete pFace;
        return nullptr;
    }
    return pFace;
}

// A slot the plug-in does not call, passed on as it is.
#define POV_BRIDGE_PASS(name) \
    void name() override { m_pGnu->name(); }

// Points to the g++ object without owning it. Deriving from the interface gives the face the same
// slots in the same order as the object behind it.
template <typename TInterface>
class CFace : public TInterface {
public:
    explicit CFace(TInterface* pGnu) : m_pGnu(pGnu) {}
    TInterface* Gnu() const { return m_pGnu; }

protected:
    TInterface* m_pGnu;
};

class CContractInfoFace final : public CFace<IdaContractInfo> {
public:
    using CFace::CFace;
    POV_BRIDGE_PASS(Reserved0)
    POV_BRIDGE_PASS(Reserved1)
    POV_BRIDGE_PASS(Reserved2)
    POV_BRIDGE_PASS(Reserved3)
    int GetLotUnit(int eType, int eTT, CString strProdID) override {
        // Slots count from 0, so the four Reserved operations before this one make it slot 4. The
        // address is that of this function's own copy, which g++ code leaves alone and which is
        // destroyed here on return. The number is written by hand and must follow a change of the
        // interface.
        return GnuCall<int>(m_pGnu, 4, eType, eTT, &strProdID);
    }
    POV_BRIDGE_PASS(Reserved5)
    POV_BRIDGE_PASS(Reserved6)
    CString GetUnitName(int eType, int eTT, CString strProdID, int nZero) override {
        return GnuTextCall(m_pGnu, 7, eType, eTT, &strProdID, nZero);
    }
};

class CTradeLogFace final : public CFace<IdaTradeLog> {
public:
    using CFace::CFace;
    // A text by reference crosses as a pointer under both rules, so a plain virtual call will do.
    void Write(int nLevel, const CString& strText) override { m_pGnu->Write(nLevel, strText); }
};

class CTradeServiceFace final : public CFace<IdaTradeService> {
public:
    using CFace::CFace;
    IdaContractInfo* GetContractInfo() override {
        // The result is itself a g++ object. Handed over bare, its GetLotUnit and GetUnitName
        // would be called with the wrong convention for texts.
        return FaceOf<CContractInfoFace, IdaContractInfo>(m_pGnu->GetContractInfo());
    }
    IdaTradeLog* GetLog() override { return FaceOf<CTradeLogFace, IdaTradeLog>(m_pGnu->GetLog()); }
    POV_BRIDGE_PASS(Reserved2)
    POV_BRIDGE_PASS(Reserved3)
    POV_BRIDGE_PASS(Reserved4)
    POV_BRIDGE_PASS(Reserved5)
    POV_BRIDGE_PASS(Reserved6)
    double StepTickPrice(CString strProdID, CString strProdID2, int bUp, double fPrice) override {
        // Both texts are given as addresses of copies that live until this call returns; the
        // double needs no such care.
        return GnuCall<double>(m_pGnu, 7, &strProdID, &strProdID2, bUp, fPrice);
    }
    POV_BRIDGE_PASS(Reserved8)
    POV_BRIDGE_PASS(Reserved9)
    POV_BRIDGE_PASS(Reserved10)
    POV_BRIDGE_PASS(Reserved11)
    CString FormatPrice(double fPrice) override { return GnuTextCall(m_pGnu, 12, fPrice); }
    POV_BRIDGE_PASS(Reserved13)
    POV_BRIDGE_PASS(Reserved14)
    POV_BRIDGE_PASS(Reserved15)
    POV_BRIDGE_PASS(Reserved16)
    POV_BRIDGE_PASS(Reserved17)
    POV_BRIDGE_PASS(Reserved18)
    POV_BRIDGE_PASS(Reserved19)
    int IsNumberText(CString strText) override { return GnuCall<int>(m_pGnu, 20, &strText); }
    POV_BRIDGE_PASS(Reserved21)
    POV_BRIDGE_PASS(Reserved22)
    POV_BRIDGE_PASS(Reserved23)
    POV_BRIDGE_PASS(Reserved24)
    POV_BRIDGE_PASS(Reserved25)
    POV_BRIDGE_PASS(Reserved26)
    POV_BRIDGE_PASS(Reserved27)
    POV_BRIDGE_PASS(Reserved28)
    int PriceEqual(double a, double b) override { return m_pGnu->PriceEqual(a, b); }
    POV_BRIDGE_PASS(Reserved30)
    int LessOrEqual(double a, double b) override { return m_pGnu->LessOrEqual(a, b); }
};

class COrderPanelFace final : public CFace<IdaOrderPanel> {
public:
    using CFace::CFace;
    POV_BRIDGE_PASS(Reserved0)
    POV_BRIDGE_PASS(Reserved1)
    POV_BRIDGE_PASS(Reserved2)
    POV_BRIDGE_PASS(Reserved3)
    COLORREF GetColor(int nIndex) override { return m_pGnu->GetColor(nIndex); }
    POV_BRIDGE_PASS(Reserved5)
    POV_BRIDGE_PASS(Reserved6)
    POV_BRIDGE_PASS(Reserved7)
    POV_BRIDGE_PASS(Reserved8)
    POV_BRIDGE_PASS(Reserved9)
    POV_BRIDGE_PASS(Reserved10)
    POV_BRIDGE_PASS(Reserved11)
    POV_BRIDGE_PASS(Reserved12)
    POV_BRIDGE_PASS(Reserved13)
    POV_BRIDGE_PASS(Reserved14)
    POV_BRIDGE_PASS(Reserved15)
    POV_BRIDGE_PASS(Reserved16)
    POV_BRIDGE_PASS(Reserved17)
    POV_BRIDGE_PASS(Reserved18)
    POV_BRIDGE_PASS(Reserved19)
    POV_BRIDGE_PASS(Reserved20)
    POV_BRIDGE_PASS(Reserved21)
    POV_BRIDGE_PASS(Reserved22)
    void SubmitOrders(CVoreviOrderArray* pOrders) override { m_pGnu->SubmitOrders(pOrders); }
};

class CTradeHostFace final : public CFace<IdaTradeHost> {
public:
    using CFace::CFace;
    POV_BRIDGE_PASS(Reserved0)
    POV_BRIDGE_PASS(Reserved1)
    POV_BRIDGE_PASS(Reserved2)
    POV_BRIDGE_PASS(Reserved3)
    POV_BRIDGE_PASS(Reserved4)
    POV_BRIDGE_PASS(Reserved5)
    IdaTradeService* GetTradeService() override {
        return FaceOf<CTradeServiceFace, IdaTradeService>(m_pGnu->GetTradeService());
    }
    IdaOrderPanel* GetOrderPanel() override { return FaceOf<COrderPanelFace, IdaOrderPanel>(m_pGnu->GetOrderPanel()); }
};

#undef POV_BRIDGE_PASS

}  // namespace

IdaTradeHost* HostFace(IdaTradeHost* pGnuHost) { return FaceOf<CTradeHostFace, IdaTradeHost>(pGnuHost); }

}  // namespace pov_bridge
