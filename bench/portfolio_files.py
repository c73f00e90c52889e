#!/usr/bin/env python3
"""Writes a portfolio of loan files for the portfolio benchmark.

    portfolio_files.py DIR COUNT [SEED] [--events]

DIR/L000001.LPF ... : monthly mortgage loans, nine in ten over 30 years and
the rest over 15, amounts from 50,000 to 800,000 and rates from 3 % to 9 %
with two decimals, paid from January 2027 with the annuity payment rounded
to the cent; the final date is left for the program to work out. DIR/loans.txt lists the files; DIR/loans.json and
DIR/loans.tsv (file, amount in cents, years, rate in hundredths of a
percent, payment in cents) hold the same terms for the peers. With
--events each loan gets an events file beside it (L000001.events): the
first three payments made (the third with a little more), a lump sum
(half of them recast), a skipped payment and a new rate; the loan files
are the same as without.
"""
import json
import os
import random
import sys


def events_of(rng, payment):
    """A few events of every kind the engine steps most, in the loan's order."""
    extra = rng.randrange(1000, 20001, 100)
    lines = [
        f"2027-01-01 paid {payment:.2f}\n",
        f"2027-02-01 paid {payment:.2f}\n",
        f"2027-03-01 paid {payment + rng.randrange(1, 500):.2f}   # a little more\n",
        f"2028-{rng.randrange(1, 13):02d}-15 extra {extra}{' recast' if rng.random() < 0.5 else ''}\n",
        f"2029-{rng.randrange(1, 13):02d}-01 skip\n",
        f"2031-01-01 rate {rng.randrange(300, 901) / 100:g}\n",
    ]
    return "# the loan's life\n" + "".join(lines)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--events"]
    with_events = len(arguments) < len(sys.argv) - 1
    directory, count = arguments[0], int(arguments[1])
    rng = random.Random(int(arguments[2]) if len(arguments) > 2 else 1)
    events_rng = random.Random(2)
    os.makedirs(directory, exist_ok=True)
    names, terms, tsv = [], [], []
    for i in range(1, count + 1):
        amount = rng.randrange(50_000, 800_001, 1000)
        years = 30 if rng.random() < 0.9 else 15
        rate = rng.randrange(300, 901) / 100
        name = f"L{i:06d}.LPF"
        r = rate / 1200
        payment = round(amount * r / (1 - (1 + r) ** -(years * 12)), 2)
        line = (f'"Loan {i}","M",{amount},{years},{rate:g},{amount},12,{payment:.2f},0,0,0,1,1,2027,'
                "0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n")
        with open(os.path.join(directory, name), "w", newline="") as f:
            f.write(line)
        if with_events:
            with open(os.path.join(directory, name[:-4] + ".events"), "w") as f:
                f.write(events_of(events_rng, payment))
        names.append(name)
        terms.append({"file": name, "amount": amount, "years": years, "rate": rate, "payment": payment})
        tsv.append(f"{name}\t{amount * 100}\t{years}\t{round(rate * 100)}\t{round(payment * 100)}\n")
    with open(os.path.join(directory, "loans.txt"), "w") as f:
        f.write("".join(n + "\n" for n in names))
    with open(os.path.join(directory, "loans.json"), "w") as f:
        json.dump(terms, f)
    with open(os.path.join(directory, "loans.tsv"), "w") as f:
        f.write("".join(tsv))


if __name__ == "__main__":
    main()
