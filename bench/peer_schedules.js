// The same schedules by a general loan library, in one node process: every
// loan of loans.json as CSV rows (file, number, date, payment, principal,
// interest, balance, fiscal year) in one file, written loan by loan.
//
//   node peer_schedules.js loanjs|amortizejs NODE_MODULES loans.json OUT.csv

'use strict'
const fs = require('fs')
const path = require('path')

const [library, modules, loansFile, outFile] = process.argv.slice(2)
const loans = JSON.parse(fs.readFileSync(loansFile, 'utf8'))
const out = fs.openSync(outFile, 'w')
fs.writeSync(out, 'file,number,date,payment,principal,interest,balance,fiscal_year\r\n')

// Rows of [payment, principal, interest, balance] for one loan.
let schedule
if (library === 'loanjs') {
  const { Loan } = require(path.join(modules, 'loanjs'))
  schedule = (loan) => Loan(loan.amount, loan.years * 12, loan.rate).installments.map(
    (i) => [i.installment, i.capital, i.interest, i.remain])
} else {
  const { Calculator } = require(path.join(modules, 'amortizejs'))
  schedule = (loan) => Calculator.calculate({ method: 'mortgage', apr: loan.rate, balance: loan.amount,
    loanTerm: loan.years * 12 }).schedule.map(
    (p) => [p.interest + p.principal, p.principal, p.interest, p.remainingBalance])
}

for (const loan of loans) {
  const lines = []
  let month = 1; let year = 2027
  schedule(loan).forEach((row, index) => {
    const date = `${year}-${String(month).padStart(2, '0')}-01`
    lines.push(`${loan.file},${index + 1},${date},${row.map((x) => x.toFixed(2)).join(',')},${year}\r\n`)
    if (++month > 12) { month = 1; year++ }
  })
  fs.writeSync(out, lines.join(''))
}
fs.closeSync(out)
