#!/usr/bin/env python3
"""Writes a portfolio of loan files for the portfolio benchmark.

    portfolio_files.py DIR COUNT [SEED] [--events]

DIR/L000001.LPF ... : monthly mortgage loans, nine in ten over 30 years and
the rest over 15, amounts from 50,000 to 800,000 and rates from 3 % to 9 %
with two decimals, paid from January 2027 with the annuity payment rounded
to the cent; the final date is left for the program to work out. DIR/loans.txt lists the files; DIR/loans.json and
DIR/loans.tsv (file, amount in cents, years, rate in hundredths of a
percent, payment in cents) hold the same terms for the peers. With
--events, each loan has a few events beside it (DIR/L000001.events): a
lump sum in its third year, a new rate in its fifth, a skipped payment in
its seventh; DIR/events.txt lists them all.
"""
import json
import os
import random
import sys


def main():
    args = [a for a in sys.argv[1:] if a != "--events"]
    with_events = "--events" in sys.argv[1:]
    directory, count = args[0], int(args[1])
    rng = random.Random(int(args[2]) if len(args) > 2 else 1)
    event_lines = []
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
            events = [f"2029-{rng.randrange(1, 13):02d}-01 extra {rng.randrange(1, 21) * 500}",
                      f"2031-{rng.randrange(1, 13):02d}-01 rate {rate + rng.choice((-1, 1)) * 0.5:.2f}",
                      f"2033-{rng.randrange(1, 13):02d}-01 skip"]
            with open(os.path.join(directory, name[:-4] + ".events"), "w") as f:
                f.write("".join(e + "\n" for e in events))
            event_lines += events
        names.append(name)
        terms.append({"file": name, "amount": amount, "years": years, "rate": rate, "payment": payment})
        tsv.append(f"{name}\t{amount * 100}\t{years}\t{round(rate * 100)}\t{round(payment * 100)}\n")
    with open(os.path.join(directory, "loans.txt"), "w") as f:
        f.write("".join(n + "\n" for n in names))
    with open(os.path.join(directory, "loans.json"), "w") as f:
        json.dump(terms, f)
    with open(os.path.join(directory, "loans.tsv"), "w") as f:
        f.write("".join(tsv))
    if with_events:
        with open(os.path.join(directory, "events.txt"), "w") as f:
            f.write("".join(e + "\n" for e in event_lines))


if __name__ == "__main__":
    main()
