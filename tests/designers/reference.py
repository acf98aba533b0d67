#!/usr/bin/env python3
"""Independent figures for the designer tests.

Each case follows the written steps of the designer's calculation with its own code: Python
doubles for the arithmetic, a float32 round trip wherever a record field is stored (later steps
read the stored value), ceil / nearest-with-tie rules for the turns. Run it and paste what it
prints into DesignerCalcTest.cpp; the tests compare with a float tolerance.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32


def tie_down(v):
    w = math.floor(v)
    return w + 1 if v - w > 0.5 else w


def tie_up(v):
    w = math.floor(v)
    return w + 1 if v - w >= 0.5 else w


def rec(**kw):
    return {k: f32(v) for k, v in kw.items()}


FLY = dict(Po=74, Vo=5, Eff=70, VacMin=90, VacMax=270, Vswm=600, Vswr=115, f=150, Vdf=0.6,
           r=0.5, Ptd=20, Cmil=400, Vopp=50, Bpk=2500, Bsat=3000, Per=5)


def fly_core(x, dcm):
    if not dcm:
        x['Ve'] = f32((x['r'] + 2) ** 2 / x['r'] * 0.7 * (x['Po'] * 100 / x['Eff'] / x['f']) * 1000)
        return
    vr = (x['Vswm'] - x['Vswr'] - 1.414 * x['VacMax']) / 1.4
    d = vr * (1 - x['Ptd'] * 0.01) / (1.414 * x['VacMin'] + vr)
    jd = 197353 / x['Cmil']
    x['Ve'] = f32(x['Po'] * 1e6 / (math.sqrt(3 / d) * (x['Eff'] * 0.01 * 1500 * 0.0001) * x['f'] * jd))


def fly_gap(x):
    J = x['Le'] / 10
    X = x['Np'] * ((x['Ae'] / 100) * 0.0251327408 * 0.001 * x['Np']) / (J * x['Lp'] * 0.1 * 0.00001)
    return f32((J * X - J) * 10 / 2000)


def fly_cin(x):
    v = 1.414 * x['VacMin']
    return f32((x['Po'] * 0.3 * 100 / x['Eff'] * 1e6) / (50 * v ** 3 * 0.05 * 0.05))


def wire(cmil, i):
    return f32(math.sqrt(cmil * i) / 39.37)


def fly_verify(x, dcm):
    """Returns the flux B of the CCM check (None in DCM)."""
    n = ((x['Vswm'] - x['Vswr'] - 1.414 * x['VacMax']) / 1.4) / (x['Vo'] + x['Vdf'])
    io = x['Po'] / x['Vo']
    B = None
    if not dcm:
        x['Iin'] = f32(x['Po'] * 100 / x['Eff'] / (1.414 * x['VacMin']))
        d = x['Iin'] / (x['Iin'] + io / n)
        x['Ipkp'] = f32((1 + x['r'] / 2) * io / (1 - d) / n)
        x['Irmsp'] = f32(math.sqrt(d) * x['Ipkp'] / (1 + x['r'] / 2))
        x['Iswe'] = f32(10 * x['Irmsp'])
        x['Ton'] = f32(d / (x['f'] * 1000) * 1e6)
        x['Cin'] = fly_cin(x)
        w = 1.414 * x['VacMin'] * x['Ton']
        ia = io / (1 - d)
        x['Lp'] = f32(w / ((ia / n) * x['r']))
        x['Ls'] = f32(x['Lp'] / n ** 2)
        x['Irmss'] = f32(math.sqrt(1 - d) * ia)
        x['Ipks'] = f32(ia * (x['r'] / 2 + 1))
        x['Dp'] = wire(x['Cmil'], x['Irmsp'])
        x['Ds'] = wire(x['Cmil'], x['Irmss'])
        x['Vdm'] = f32((1.414 * x['VacMax'] / n + x['Vo']) * 1.2)
        x['Idm'] = f32(2 * x['Irmss'])
        N = (2 / x['r'] + 1) * (w * 1e-6) / (2 * x['Bpk'] * (x['Ae'] / 100) * 1e-8)
        x['Ns'] = f32(math.ceil(N / n))
        x['Np'] = f32(tie_down(n * x['Ns']))
        B = (2 / x['r'] + 1) * (w * 1e-6) / (x['Np'] * 2 * (x['Ae'] / 100) * 1e-8)
        x['Zc'] = fly_gap(x)
    else:
        eta = x['Eff'] / 100
        s = math.sqrt(eta)
        d = (1 - x['Ptd'] * 0.01) * s * x['Vo'] * n / (s * x['Vo'] * n + 1.414 * x['VacMin'] * eta)
        x['Ipks'] = f32(2 * io / ((1 - d) - x['Ptd'] * 0.01))
        x['Ipkp'] = f32(2 * x['Po'] / (eta * 1.414 * x['VacMin'] * d))
        x['Ton'] = f32(d * 1e6 / (x['f'] * 1000))
        x['Lp'] = f32((1.414 * x['VacMin'] * 1e6 * d / (x['f'] * 1000)) / x['Ipkp'])
        x['Iin'] = f32((x['Po'] * 100 / x['Eff']) / (1.414 * x['VacMin']))
        x['Irmsp'] = f32(math.sqrt(d) * x['Ipkp'] / math.sqrt(3))
        x['Dp'] = wire(x['Cmil'], x['Irmsp'])
        x['Iswe'] = f32(10 * x['Irmsp'])
        x['Cin'] = fly_cin(x)
        x['Irmss'] = f32(math.sqrt((1 - d) - x['Ptd'] * 0.01) * x['Ipks'] / math.sqrt(3))
        x['Ds'] = wire(x['Cmil'], x['Irmss'])
        x['Vdm'] = f32((1.414 * x['VacMax'] / n + x['Vo']) * 1.2)
        x['Idm'] = f32(2 * x['Irmss'])
        x['Ls'] = f32(x['Lp'] / (n * n))
        N = 1.414 * x['VacMin'] * 10000 * x['Ton'] / (x['Bpk'] * x['Ae'])
        x['Ns'] = f32(math.ceil(N / n))
        x['Np'] = f32(tie_down(n * x['Ns']))
        x['Zc'] = fly_gap(x)
    x['Co'] = f32(50 / (x['Vopp'] * 2 * 0.001 / (x['Ipks'] - x['Po'] / x['Vo'])))
    x['Vcm'] = f32(1.2 * x['Vo'])
    return B


def fly_snubber(x):
    # Energy balance of the clamp at Vc with the reflected voltage Vr = Vc / 1.4 the turns ratio was
    # chosen for: P = 1/2 Llk Ipk^2 f Vc / (Vc - Vr), R = Vc^2 / P (kilohm).
    vc = x['Vswm'] - x['Vswr'] - 1.414 * x['VacMax']
    vr = vc / 1.4
    llk = x['Lp'] * 1e-6 * x['Per'] * 0.01
    power = 0.5 * llk * x['Ipkp'] ** 2 * x['f'] * 1000 * vc / (vc - vr)
    x['Rlk'] = f32(vc ** 2 / power / 1000)
    x['Clk'] = f32(vc * 1e9 / (vc * 0.1 * x['Rlk'] * 1000 * x['f'] * 1000))


def forward(x):
    x['Ap'] = f32((x['Vo'] * 100 * x['Io'] / x['Eff']) * 506.7 * x['Cmil'] /
                  (x['Kw'] * 1000 * x['f'] * x['Bpk']))
    N = (x['VinMin'] * 1e6 * x['Dmax'] / (x['f'] * 1000)) * 100 / (x['Bpk'] * x['Ae'] * 0.01)
    n = x['VinMin'] / ((x['Vo'] + x['Vdf']) / x['Dmax'])
    x['Ns'] = f32(tie_down(N / n))
    x['Np'] = f32(tie_down(n * x['Ns']))
    x['Irmsp'] = f32(math.sqrt(x['Dmax']) * x['Vo'] * x['Io'] / (x['VinMin'] * x['Dmax'] * x['Eff'] * 0.01))
    x['Dp'] = wire(x['Cmil'], x['Irmsp'])
    x['Irmss'] = f32(math.sqrt(x['Dmax']) * x['Io'])
    x['Ds'] = wire(x['Cmil'], x['Irmss'])
    vs = x['VinMax'] / n
    x['Lo'] = f32((vs - x['Vdf'] - x['Vo']) * (((x['Vdf'] + x['Vo']) / vs) * 1000 / x['f']) / (x['Io'] * 0.4))


def bridge(x, kind):
    """kind: 'full', 'half' (ratio for the half input, as the designer reads it) or 'pp'."""
    ton = x['Dmax'] / 2 * 1000 / x['f']
    vin = x['VinMin'] * 0.5 if kind == 'half' else x['VinMin']
    N = vin * 100 * ton / (x['DB'] * 2 * x['Ae'] * 0.01)
    n = vin * x['Dmax'] / (x['Vo'] + x['Vdf'])
    x['Ns'] = f32(math.ceil(N / n))
    x['Np'] = f32(tie_up(n * x['Ns']))
    ip = x['Vo'] * 100 * x['Io'] / x['Eff'] / (vin * x['Dmax'])
    x['Irmsp'] = f32(math.sqrt(x['Dmax'] / 2 if kind == 'pp' else x['Dmax']) * ip)
    x['Dp'] = wire(x['Cmil'], x['Irmsp'])
    x['Irmss'] = f32(math.sqrt(x['Dmax'] / 2) * x['Io'])
    x['Ds'] = wire(x['Cmil'], x['Irmss'])
    x['Lo'] = f32(0.001 / x['f'] * 1e6 * (x['Vo'] - x['Vo'] * x['Dmax']) / (x['Io'] * 0.4))


def rcc(x):
    eta = x['Eff'] / 100
    iin = x['Vo'] * x['IoMax'] / (x['Eff'] * 0.01) / (1.414 * x['VacMin'])
    vr = (x['Vswm'] - x['Vswr'] - 1.414 * x['VacMax']) / 1.4
    n = vr / (x['Vo'] + x['Vdf'])
    d = math.sqrt(eta) * x['Vo'] * n / (math.sqrt(eta) * x['Vo'] * n + 1.414 * x['VacMin'] * 0.01 * x['Eff'])
    x['Ipks'] = f32(2 * x['IoMax'] / (1 - d))
    x['Ipkp'] = f32(x['Vo'] * 2 * x['IoMax'] / (x['Eff'] * 0.01 * 1.414 * x['VacMin'] * d))
    x['Lp'] = f32(x['Vo'] * 2 * 1e6 * x['IoMax'] / (x['Ipkp'] ** 2 * 0.01 * x['Eff'] * x['fMin'] * 1000))
    x['Ls'] = f32(x['Lp'] / n ** 2)
    # triangles from zero: rms = peak * sqrt(conduction share / 3)
    x['Irmss'] = f32(x['Ipks'] * math.sqrt((1 - d) / 3))
    x['Irmsp'] = f32(x['Ipkp'] * math.sqrt(d / 3))
    x['Dp'] = wire(x['Cmil'], x['Irmsp'])
    x['Ds'] = wire(x['Cmil'], x['Irmss'])
    N = 1.414 * x['VacMin'] * 1e4 * (d * 1000 / x['fMin']) / (x['Bpk'] * x['Ae'])
    x['Ns'] = f32(math.ceil(N / n))
    x['Np'] = f32(tie_down(n * x['Ns']))
    imin = x['Vo'] * x['IoMin'] * 100 / x['Eff'] / (1.414 * x['VacMax'])
    dmin = imin / (imin + x['IoMin'] / n)
    v = 1.414 * x['VacMax'] - x['Vsw']
    x['fMax'] = f32(x['Eff'] * 0.001 * 0.01 * dmin ** 2 * v ** 2 / (x['Lp'] * 2e-6 * x['Vo'] * x['IoMin']))


def dcdc(x, topo, dcm):
    vin, vax, vo, vsw, vd, io, f = x['VinMin'], x['VinMax'], x['Vo'], x['Vsw'], x['Vdf'], x['IoMax'], x['f']
    T = 1000 / f
    ratio = {'buck': (vo + vd) / (vd + vax - vsw),
             'boost': (vo - vin + vd) / (vd + vo - vsw),
             'bb': (vo + vd) / (vd + vo + vin - vsw)}[topo]
    rating = {'buck': 1.2 * vax, 'boost': 1.2 * vo, 'bb': 1.2 * (vo + vax)}[topo]
    if not dcm:
        r = x['r']
        x['Duty'] = f32(ratio)
        x['Ton'] = f32(x['Duty'] * 1e6 / (f * 1000))
        il = io if topo == 'buck' else io / (1 - x['Duty'])
        vl = vax - vsw - vo if topo == 'buck' else vin - vsw
        x['L'] = f32(vl * x['Ton'] / (r * il))
        x['Ipk'] = f32((r / 2 + 1) * il)
        x['Irms'] = f32(math.sqrt(r * r / 12 + 1) * il)
        db = r * 2 * x['Bpk'] / (r + 2)
        x['NL'] = f32(tie_down(vl * 10000 * x['Ton'] / (db * x['Ae'])))
        if topo == 'buck':
            m = (vo + vd) / (vd + vin - vsw)
            o = (vin - vsw - vo) * (m * 1000 / f) / (x['L'] * io)
            x['Iswrms'] = f32(math.sqrt(m * (o * o / 12 + 1)) * io)
        else:
            x['Iswrms'] = f32(math.sqrt((r * r / 12 + 1) * x['Duty']) * il)
        x['Idrms'] = f32(math.sqrt(1 - x['Duty']) * x['Ipk'] / (r / 2 + 1))
    else:
        x['Ton'] = f32((1 - x['Ptd'] * 0.01) * T * ratio)
        x['Duty'] = f32(x['Ton'] / T)
        D = x['Duty']
        if topo == 'buck':
            L = D * D * 1e6 * (vax - vsw - vo) * (vax - vsw + vd) / (io * 2 * f * 1000 * (vo + vd))
            vl = vax - vo - vsw
        elif topo == 'boost':
            L = D * D * 1e6 * (vin - vsw) ** 2 / (io * 2 * 1000 * f * (vo + vd - vin))
            vl = vin - vsw
        else:
            L = D * D * 1e6 * (vin - vsw) ** 2 / (io * 2 * f * 1000 * (vo + vd))
            vl = vin - vsw
        x['L'] = f32(L)
        x['Ipk'] = f32(vl * x['Ton'] / x['L'])
        d1 = x['Ton'] * f / 1000
        d2 = 2 * io / x['Ipk'] - (d1 if topo == 'buck' else 0)
        x['Irms'] = f32(math.sqrt(d2 / 3 + d1 / 3) * x['Ipk'])
        x['NL'] = f32(tie_down(vl * 10000 * x['Ton'] / (x['Bpk'] * x['Ae'])))
        x['Iswrms'] = f32(math.sqrt(d1 / 3) * x['Ipk'])
        x['Idrms'] = f32(math.sqrt(d2 / 3) * x['Ipk'])
    x['Vswm'] = f32(rating)
    x['Vdm'] = f32(rating)
    x['DL'] = wire(x['Cmil'], x['Irms'])
    x['Co'] = f32((T - x['Ton']) * io / (x['Vopp'] * 0.001))
    x['Vc'] = f32(1.2 * vo)


def show(title, x, keys):
    print(f'// {title}')
    print('    ' + ', '.join(f'{{"{k}", {x[k]:.9g}}}' for k in keys))


def main():
    fly_results = ['Lp', 'Ls', 'Np', 'Ns', 'Dp', 'Ds', 'Zc', 'Iin', 'Ipkp', 'Irmsp', 'Iswe', 'Ton',
                   'Cin', 'Irmss', 'Ipks', 'Vdm', 'Idm', 'Co', 'Vcm']
    x = rec(**FLY)
    fly_core(x, False)
    show('flyback CCM core step, defaults', x, ['Ve'])
    x = rec(**FLY, Ae=52.5, Le=73.2)
    B = fly_verify(x, False)
    show(f'flyback CCM verification, Ae 52.5, Le 73.2 (B = {B:.6g} G)', x, fly_results)
    fly_snubber(x)
    show('flyback snubber after it', x, ['Rlk', 'Clk'])
    x = rec(**FLY)
    fly_core(x, True)
    show('flyback DCM core step, defaults', x, ['Ve'])
    x = rec(**FLY, Ae=52.5, Le=73.2)
    fly_verify(x, True)
    show('flyback DCM verification, Ae 52.5, Le 73.2', x, fly_results)
    fly_snubber(x)
    show('flyback snubber after it', x, ['Rlk', 'Clk'])

    x = rec(VinMin=400, VinMax=430, Vo=5, Io=50, f=200, Eff=83, Vdf=0.6, Dmax=0.35, Bpk=1500,
            Cmil=600, Kw=0.3, Ae=100)
    forward(x)
    show('forward defaults, Ae 100', x, ['Ap', 'Np', 'Ns', 'Dp', 'Ds', 'Irmsp', 'Irmss', 'Lo'])

    bridge_keys = ['Np', 'Ns', 'Dp', 'Ds', 'Irmsp', 'Irmss', 'Lo']
    base = dict(VinMin=400, VinMax=430, Vo=12, f=100, Vdf=0.6, Dmax=0.8, DB=1600, Cmil=500, Ae=144)
    x = rec(**base, Io=50, Eff=90)
    bridge(x, 'full')
    show('full bridge defaults', x, bridge_keys)
    x = rec(**base, Io=30, Eff=90)
    bridge(x, 'half')
    show('half bridge defaults', x, bridge_keys)
    x = rec(**base, Io=20, Eff=80)
    bridge(x, 'pp')
    show('push-pull defaults', x, bridge_keys)

    x = rec(VacMin=90, VacMax=260, Vo=5, IoMax=1, IoMin=0.1, fMin=60, Eff=75, Vswm=600, Vswr=150,
            Vsw=1.5, Vdf=0.6, Bpk=2500, Ae=19.2, Cmil=500)
    rcc(x)
    show('RCC defaults', x, ['Lp', 'Ls', 'Ipkp', 'Ipks', 'Irmsp', 'Irmss', 'Np', 'Ns', 'Dp', 'Ds', 'fMax'])

    dc = dict(VinMin=18, VinMax=24, Vo=12, IoMax=1, Vsw=1.5, Vdf=0.5, f=150, Ptd=20, r=0.4,
              Bpk=2500, Bsat=3000, Cmil=400, Vopp=50, Ae=23)
    dc_keys = ['L', 'Ipk', 'Irms', 'DL', 'NL', 'Ton', 'Duty', 'Iswrms', 'Vswm', 'Idrms', 'Vdm', 'Co', 'Vc']
    for topo, vo in (('buck', 12), ('boost', 36), ('bb', 12)):
        for dcm in (False, True):
            x = rec(**{**dc, 'Vo': vo})
            dcdc(x, topo, dcm)
            show(f'DC-DC {topo} {"DCM" if dcm else "CCM"}, Vo {vo}', x, dc_keys)


def second():
    """A second set of inputs per designer, far from the defaults."""
    fly_results = ['Lp', 'Ls', 'Np', 'Ns', 'Dp', 'Ds', 'Zc', 'Iin', 'Ipkp', 'Irmsp', 'Iswe', 'Ton',
                   'Cin', 'Irmss', 'Ipks', 'Vdm', 'Idm', 'Co', 'Vcm']
    fly = dict(Po=24, Vo=12, Eff=82, VacMin=85, VacMax=265, Vswm=650, Vswr=100, f=65, Vdf=0.7,
               r=0.8, Ptd=25, Cmil=450, Vopp=120, Ae=40.5, Le=58, Bpk=2200, Bsat=3900, Per=3)
    for dcm in (False, True):
        x = rec(**fly)
        fly_core(x, dcm)
        fly_verify(x, dcm)
        fly_snubber(x)
        show(f'flyback {"DCM" if dcm else "CCM"}, second set', x, ['Ve'] + fly_results + ['Rlk', 'Clk'])

    x = rec(VinMin=36, VinMax=72, Vo=3.3, Io=10, f=300, Eff=85, Vdf=0.45, Dmax=0.45, Bpk=1200,
            Cmil=500, Kw=0.35, Ae=52)
    forward(x)
    show('forward, second set', x, ['Ap', 'Np', 'Ns', 'Dp', 'Ds', 'Irmsp', 'Irmss', 'Lo'])

    bridge_keys = ['Np', 'Ns', 'Dp', 'Ds', 'Irmsp', 'Irmss', 'Lo']
    b = dict(VinMin=300, VinMax=380, Vo=48, Io=10, f=80, Eff=93, Vdf=1.0, Dmax=0.7, DB=1400,
             Cmil=450, Ae=230)
    for kind in ('full', 'half'):
        x = rec(**b)
        bridge(x, kind)
        show(f'{kind} bridge, second set', x, bridge_keys)
    x = rec(VinMin=20, VinMax=30, Vo=5, Io=8, f=150, Eff=85, Vdf=0.5, Dmax=0.75, DB=1500,
            Cmil=400, Ae=60)
    bridge(x, 'pp')
    show('push-pull, second set', x, bridge_keys)

    x = rec(VacMin=85, VacMax=264, Vo=12, IoMax=0.5, IoMin=0.05, fMin=50, Eff=78, Vswm=700,
            Vswr=120, Vsw=1.2, Vdf=0.8, Bpk=2200, Ae=31, Cmil=450)
    rcc(x)
    show('RCC, second set', x, ['Lp', 'Ls', 'Ipkp', 'Ipks', 'Irmsp', 'Irmss', 'Np', 'Ns', 'Dp', 'Ds', 'fMax'])

    dc = dict(VinMin=9, VinMax=15, IoMax=2, Vsw=0.3, Vdf=0.4, f=250, Ptd=30, r=0.3, Bpk=2000,
              Bsat=3500, Cmil=350, Vopp=30, Ae=12)
    dc_keys = ['L', 'Ipk', 'Irms', 'DL', 'NL', 'Ton', 'Duty', 'Iswrms', 'Vswm', 'Idrms', 'Vdm', 'Co', 'Vc']
    for topo, vo in (('buck', 5), ('boost', 24), ('bb', 20)):
        for dcm in (False, True):
            x = rec(**dc, Vo=vo)
            dcdc(x, topo, dcm)
            show(f'DC-DC {topo} {"DCM" if dcm else "CCM"}, second set, Vo {vo}', x, dc_keys)


main()
second()
