@echo off
rem Turns multicab.inf, which the studio's merge wrote in this folder, and
rem the CABs it copied into "multicab" into multicab.arm.cab.
cabtool.exe multicab.inf /cpu arm
