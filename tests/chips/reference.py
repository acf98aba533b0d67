#!/usr/bin/env python3
"""Independent figures for the chip designer tests.

Each designer's steps are followed with this script's own code: Python doubles for the arithmetic
and a float32 round trip wherever a value is stored (later steps read the stored value). The LED
driver's scheme 2 takes the valley delay as 3.14 * sqrt(Lp * Coss / 1e3) us (Lp in uH, Coss in nF);
the peak-limited buck's fmax is Vo (Vmax - Vo) / (Vmax Ipk 0.001 L) / 1000, the frequency of one
whole period (on-time plus off-time) at the highest input. Run it and compare with the tests.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32


def half_up(v):
    w = math.floor(v)
    return w + 1 if v - w >= 0.5 else w


def mt7930(VacMin=85, VacMax=280, Vout=42, Iout=0.6, Vdd=15, Dmax=0.38, Vor=100, Vrds=5, Vd=1,
           Vov=50, eff=90, Ae=105, Bpk=0.25, J=400):
    VacMin, VacMax, Vout, Iout, Vdd, Dmax, Vor, Vrds, Vd, Vov, eff, Ae, Bpk, J = map(
        f32, (VacMin, VacMax, Vout, Iout, Vdd, Dmax, Vor, Vrds, Vd, Vov, eff, Ae, Bpk, J))
    r = {}
    Vmin = f32(math.sqrt(2) * VacMin - Vrds)
    Vmax = f32(math.sqrt(2) * VacMax - Vrds)
    Tonmax = f32(11 * Dmax / (1 - Dmax))
    Po = f32((Vout + Vd) * Iout)
    eta = f32(eff * 0.01)
    r['Lp'] = Lp = f32(Vmin ** 2 * Tonmax ** 2 * eta / ((Tonmax + 11) * 4 * Iout * (Vout + Vd)))
    r['Np'] = Np = f32(Vmin * Tonmax / Bpk / Ae)
    r['Ns'] = Ns = f32(Np / (Vor / (Vout + Vd)))
    r['Na'] = Na = f32((Vdd + 0.7) / (Vout + Vd) * Ns)
    r['n'] = n = f32(Np / Ns)
    k = Vmax ** 2 * eta / (Lp * 1e-6)
    r['Ton'] = Ton = f32(1e6 * (Po + math.sqrt(Po ** 2 + k * 1.1e-5 * Po)) / (0.5 * k))
    r['Ipp'] = Ipp = f32(Vmin * Tonmax / Lp)
    r['Ips'] = Ips = f32(Ipp * n)
    r['Tdm'] = Tdm = f32(Lp / n ** 2 * Ips / (Vout + Vd))
    r['Tid'] = Tid = f32(11 - Tdm)
    r['fmin'] = f32(1000 / (Tonmax + 11))
    r['fmax'] = f32(1000 / (11 + Ton))
    r['Rcs'] = f32(Np * 0.94 / (5 * Ns * Iout))
    r['Rdsen'] = f32((Vov + Vd) * Na / (Ns * 3.2) - 1)
    Irp = f32(0.5 * Ipp * math.sqrt(Dmax))
    Irs = f32(0.5 * Ipp * n * math.sqrt(1 - Dmax - Tid / (Ton + Tid + Tdm)))
    r['dp'] = f32(math.sqrt(Irp * J) / 39.37)
    r['ds'] = f32(math.sqrt(Irs * J) / 39.37)
    return r


def pfc_flyback(VacMin=88, VacMax=264, fL=50, Vo=40, Io=0.9, Vrip=1, fmin=48, Vor=100, Vf=0.6,
                Vsw=4, Vbv=600, eff=85, J=400, Ae=51.8, Bpk=2500, Vmult=2.4, Rup=3):
    VacMin, VacMax, fL, Vo, Io, Vrip, fmin, Vor, Vf, Vsw, Vbv, eff, J, Ae, Bpk, Vmult, Rup = map(
        f32, (VacMin, VacMax, fL, Vo, Io, Vrip, fmin, Vor, Vf, Vsw, Vbv, eff, J, Ae, Bpk, Vmult, Rup))
    r = {}
    r['Vcs'] = Vcs = f32(VacMin * Vmult / VacMax * 1.65)
    Vpk = f32(1.414 * VacMin - Vsw)
    Vpkmax = f32(1.414 * VacMax)
    Po = f32(Vo * Io)
    Pin = f32(Po / (eff / 100))
    kv = f32(Vpk / Vor)
    r['F1'] = f32((0.0046 * kv + 0.637) / (0.729 * kv + 1))
    r['F2'] = F2 = f32((0.0014 * kv + 0.5) / (0.815 * kv + 1))
    r['F3'] = F3 = f32((0.0057 * kv + 0.424) / 1.862)
    r['H2'] = H2 = f32((0.25 - 0.0015 * kv) / (1.074 * kv + 1))
    r['Ipp'] = Ipp = f32(2 * Pin / (Vpk * F2))
    r['Irp'] = Irp = f32(math.sqrt(F2 / 3) * Ipp)
    r['Ips'] = Ips = f32(2 * Io / (kv * F2))
    r['Irs'] = Irs = f32(math.sqrt(F3 / 3 * kv) * Ips)
    r['Lp'] = Lp = f32(1e6 * Vpk / ((1 + kv) * fmin * 1000 * Ipp))
    n = f32(Vor / (Vo + Vf))
    r['Vmg'] = f32(Vbv - 1.4 * Vor - 1.414 * VacMax)
    r['Vrr'] = f32(Vpkmax / n + Vo)
    r['Id'] = f32(0.4 * Ips)
    r['Pd'] = f32(0.48 * Io + 0.013 * Irs ** 2)
    r['PRs'] = f32(0.5 * Irp ** 2)
    r['Co'] = f32(1e6 * H2 * Io / (fL * 3.1415926 * F2 * Vrip))
    r['Np'] = Np = f32(Lp * Ipp / (Ae * Bpk * 0.0001))
    r['Ns'] = f32(Np / n)
    r['dp'] = f32(math.sqrt(J * Irp) / 39.37)
    r['ds'] = f32(math.sqrt(J * Irs) / 39.37)
    r['Rs'] = f32(Vcs / Ipp)
    Vpkx = 1.414 * VacMax - Vsw
    kvx = Vpkx / Vor
    Ippx = 2 * Pin / (Vpkx * (0.0014 * kvx + 0.5) / (0.815 * kvx + 1))
    r['ftop'] = ftop = 1000 * Vpkx / (Lp * Ippx)
    r['labels'] = (math.trunc(ftop), math.trunc((ftop + fmin) / 2), math.trunc(fmin))
    r['Rlow'] = Vmult / ((1.414 * VacMax - Vmult) / (Rup * 1e6)) / 1000
    return r


def led(scheme, **kw):
    d = [dict(J=10, A=42, B=50, eff=90, fs=52, Bpk=2600, Io=0.33, VacMax=280, VacMin=90, Vo=25, Ae=19, C=80, Vfb=12),
         dict(J=10, A=0, B=0, eff=90, fs=52, Bpk=2900, Io=0.24, VacMax=280, VacMin=90, Vo=75, Ae=12.5, C=0, Vfb=12),
         dict(J=10, A=600, B=0.3, eff=88, fs=52, Bpk=2800, Io=0.33, VacMax=264, VacMin=90, Vo=85, Ae=112, C=1, Vfb=12)][scheme]
    d.update(kw)
    d = {k: f32(v) for k, v in d.items()}
    J, eff, fs, Bpk, Io, VacMax, VacMin, Vo, Ae, Vfb = (d[k] for k in 'J eff fs Bpk Io VacMax VacMin Vo Ae Vfb'.split())
    eta = f32(eff * 0.01)
    r = {}
    dia = lambda i: f32(math.sqrt(4 * i / 3.1415 / J))
    if scheme == 0:
        Dmax, Dout, Vdc = d['A'], d['B'], d['C']
        r['Ips'] = Ips = f32(2 * Io * 100 / Dout)
        r['Vor'] = Vor = f32(Vdc * Dmax / Dout)
        r['n'] = n = f32(Vor / (Vo + 0.8))
        r['Ipp'] = Ipp = f32(Ips / (math.sqrt(eta) * n))
        r['Lp'] = f32(Vdc * (Dmax * 0.01) / (fs * 1000) * 1e6 / Ipp)
        r['Np'] = Np = f32((Vdc * 0.01 * Dmax / (1000 * fs)) / (Bpk * 0.0001 * Ae * 1e-6))
        r['Ns'] = Ns = f32(Np / n)
        r['Nf'] = f32(Vfb / (Vo / Ns))
        r['Rcs'] = f32(0.5 / Ipp)
        r['dp'] = dia(f32(Ipp / 2 * math.sqrt(Dmax * 0.01)))
        r['ds'] = dia(f32(Ips / 2 * math.sqrt(Dout * 0.01)))
    elif scheme == 1:
        Vpk = f32(1.414 * VacMin)
        r['Lp'] = Lp = f32(eta * 1000 * (Vpk - Vo) * Vo * Vo / (4 * Io * Vo * Vpk * fs))
        r['Ipp'] = Ipp = f32((Vpk - Vo) * 1000 * Vo / (fs * Vpk) / Lp)
        r['Np'] = Np = f32(10000 * Lp * Ipp / Ae / Bpk)
        Irms = f32(math.sqrt(VacMin ** 2 + Vo ** 2 - 5.656 * VacMin * Vo / 3.14159265) * 1000 * Vo / (fs * Vpk) / math.sqrt(3) / Lp)
        r['dp'] = dia(Irms)
        r['Rcs'] = f32(0.15 / Io)
        r['Nf'] = f32(Np * Vfb / Vo)
    else:
        Vmos, Coss, Vf = d['A'], d['B'], d['C']
        r['n'] = n = f32((0.9 * Vmos - 1.414 * VacMax - 50) / (Vo + Vf))
        D = f32(n * (Vo + Vf) / (1.414 * VacMin + n * (Vo + Vf)))
        r['Lp'] = Lp = f32(1e6 * eta * VacMin ** 2 * D ** 2 * (0.001 / fs) / (2 * Vo * Io))
        r['Vor'] = f32((Vo + Vf) * n)
        L = Lp * 1e-6
        S = L / (1.414 * VacMin) + L / ((Vo + Vf) * n)
        B = 2 * Vo * Io * S
        r['Ipp'] = Ipp = f32((B + math.sqrt(B * B + 4 * eta * Vo * Io * 3.1415 * L * math.sqrt(L * Coss * 1e-9))) / (L * eta))
        r['Ips'] = Ips = f32(n * Ipp)
        Ton = f32(Lp * Ipp / (1.414 * VacMin))
        r['Np'] = Np = f32(1.414 * VacMin * (Ton / 1e6) / (Bpk * 0.0001 * Ae) * 1e6)
        r['Ns'] = Ns = f32(Np / n)
        r['Nf'] = f32(Vfb * Ns / Vo)
        r['Rcs'] = f32(0.3 * n / (6 * Io))
        Tsw = f32(eta * Lp * Ipp ** 2 / (4 * Vo * Io))
        r['dp'] = dia(f32(Ipp * math.sqrt(Ton / (6 * Tsw))))
        Irs = f32(Ips * math.sqrt(((Tsw - Ton) - 3.14 * math.sqrt(Lp * Coss / 1e3)) / (6 * Ton)))
        r['ds'] = dia(Irs)
        r['Ton'], r['Tsw'] = Ton, Tsw
    for k in ('Lp', 'Np', 'Ns', 'Nf'):
        if k in r:
            r[k + ' unrounded'] = r[k]
            r[k] = half_up(r[k])
    return r


def peak_buck(Vmin=110, Vmax=400, Vo=80, Io=0.24, eff=92, fmin=40, Ae=12, Bpk=2800, Vfb=7):
    Vmin, Vmax, Vo, Io, eff, fmin, Ae, Bpk, Vfb = map(f32, (Vmin, Vmax, Vo, Io, eff, fmin, Ae, Bpk, Vfb))
    Ipk = f32(2 * Io / math.sqrt(eff * 0.01))
    D = f32(Vo / Vmin)
    L = f32((Vmin - Vo) * D / (Ipk * fmin))
    N = f32(L * 0.001 * Ipk / (Ae * 1e-6 * Bpk * 0.0001))
    Nf = f32(Vfb * N / Vo)
    fmax = f32(Vo * (Vmax - Vo) / (Vmax * Ipk * 0.001 * L) / 1000)
    return dict(Ipk=Ipk, D=D, L=L, N=N, Nf=Nf, fmax=fmax)


if __name__ == '__main__':
    print('MT7930 defaults', mt7930())
    print('MT7930 Vor 90', mt7930(Vor=90)['Tid'])
    print('PFC flyback defaults', pfc_flyback())
    for s in range(3):
        print('LED scheme', s, led(s))
    print('LED scheme 0, Np of exactly 12.5', led(0, C=100, A=50, B=50, fs=1, Bpk=10000, Ae=4000)['Np unrounded'])
    print('Peak buck defaults', peak_buck())
